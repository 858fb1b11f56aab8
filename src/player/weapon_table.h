// The weapon table: every weapon the character can carry and the cartridge each fires, read from
// JSON ("weapons/weapons.json"). The parser is defensive: a missing or non-finite value logs a
// warning naming the weapon and the field and takes the default; an entry without an id, a
// duplicate id or an unknown cartridge is skipped with a warning; an empty or unreadable table
// falls back to the free pistol alone, so the character always has a weapon.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "player/hit_bullet.h"

namespace game {

enum class CartridgeKind { Bullet, Arrow, Fire, Rocket };
// The reload chain a weapon's flip-book plays.
enum class ReloadKind { Magazine, Shells, Single, None };

struct MaterialFactor {
  std::string material;
  float scaleFirst = 1, scaleThrough = 1;
};

struct CartridgeSpec {
  std::string id;
  CartridgeKind kind = CartridgeKind::Bullet;
  int bullets = 1;
  float damage = 2, impulse = 120;
  float angleScatter = 0, evenlySpread = 0;
  float distance = 0;  // 0: the visible width
  int hitsMin = 1, hitsMax = 1;
  float distHitsMin = 0, distHitsMax = 0;
  ModeHit modeHit = ModeHit::FIRST;
  std::vector<MaterialFactor> materials;
  // Projectiles.
  int numArrows = 1;
  float speed = 80, timerLive = 3, scaleGravity = 0.25f, timeTriggers = 0.8f, distHitArrow = 20;
  float burnDamage = 0;  // fire blobs: dealt once while burning
};

struct WeaponSpec {
  std::string id;
  std::string label;
  std::string storeName;  // the store's caption; the label when missing
  std::string category;   // the store's tab; "other" when missing
  int price = 0;          // 0: free
  std::string art;        // picture family under art/weapons/
  std::string cartridge;
  std::string sound;  // shot sound path
  bool automat = false;
  int shotsInMinute = 300;
  int magazine = 12;
  ReloadKind reload = ReloadKind::Magazine;
  bool bolt = false;         // a bolt or pump after an empty reload
  int addBulletsReload = 0;  // 0: the whole magazine at once
  int stepAnimationShot = 1;
  float timeFreezeShot = 0;
  float recoilMax = 3, recoilDecrease = 30, shotDirection = 0.5f;
  int recoilSteps = 3;
  float scaleAngleScatter = 1;
  float delayBullet = 0;
  bool laser = false;
  std::string shell;  // shell picture; empty = none thrown
  bool dropMagazine = false;
  float swingBody = 0;  // degrees the body swings on a shot (heavy launchers)
};

struct WeaponTable {
  std::vector<CartridgeSpec> cartridges;
  std::vector<WeaponSpec> weapons;
  const CartridgeSpec* FindCartridge(std::string_view id) const;
  const WeaponSpec* FindWeapon(std::string_view id) const;
};

// Parses the table text; never throws, always returns at least one weapon.
WeaponTable ParseWeaponTable(std::string_view text);
// Loads "weapons/weapons.json" through the resource paths (the fallback table when missing).
WeaponTable LoadWeaponTable();
// The free default weapon's id.
inline constexpr const char* kDefaultWeaponId = "pistol";

}  // namespace game
