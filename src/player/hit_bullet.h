// The records of one shot's bullets: ShotBullet (one traced ray), HitsBullet (how many colliders a
// ray may hit and how far apart), PhysicsMaterialMultiply (damage and pass-through factors per
// surface), WeaponSourceBullets (the bullets of one shot) and HitBullet, the record every receiver
// of a hit (the struck entity, the material effects, the projectile) is handed by value.
//
// HitBullet is the contract between the weapons and whatever they hit: it names the bullet, the ray
// hit, the collider and its owner entity, the damage and push after material losses, and which
// weapon and cartridge delivered it. Every engine reference in it is a Ref, so a record kept past
// its frame reads null instead of dangling.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/physics/physics_types.h"

namespace engine {
class Collider2D;
}

namespace game {

class WeaponHands;
class WeaponCartridge;
class IWeaponCartridgeEntity;

struct ShotBullet {
  // The bullet counter; every new bullet takes the next value.
  static inline int numCreatedBullets = -360000000;

  int id = 0;
  float angle = 0;  // radians, world
  engine::Vector2 rayPosition{};
  engine::Vector2 rayDirection{};
  int maxHits = 0;

  ShotBullet() = default;
  ShotBullet(int maxHits, engine::Vector2 rayPosition, float angle);
};

enum class ModeHit { FIRST = 0, RANDOM_ONCE = 1, RANDOM_FIRST = 2 };

struct HitsBullet {
  ModeHit modeHit = ModeHit::FIRST;
  int numsMin = 1, numsMax = 1;
  float distHitsMin = 0, distHitsMax = 0;

  HitsBullet() = default;
  HitsBullet(int numsMin, int numsMax, float distHitsMin, float distHitsMax, ModeHit modeHit);
  // Uniform in numsMin..numsMax inclusive (both raised to at least 1 first).
  int GetRandomNumHits();
  bool IsHitRangeDist(float distFirstHit, float distCurrentHit) const {
    const float d = distCurrentHit - distFirstHit;
    return distHitsMin <= d && d <= distHitsMax;
  }
};

struct PhysicsMaterialMultiply {
  engine::Ref<engine::PhysicsMaterial2D> material;  // matched by name
  float scaleFirst = 1;                             // damage factor of a hit on this material
  float scaleThrough = 1;                           // factor carried past it; 0 stops the bullet

  static float GetScaleDamage(const engine::PhysicsMaterial2D* material,
                              const std::vector<PhysicsMaterialMultiply>& list, bool isFirstHit, float defaultValue);
  // scaleFirst of the first entry with the material's name, 0 when none.
  static float GetScaleDamage(const engine::PhysicsMaterial2D* material,
                              const std::vector<PhysicsMaterialMultiply>& list);
  static bool StopBullet(const engine::PhysicsMaterial2D* material, const std::vector<PhysicsMaterialMultiply>& list);
  // The first entry whose material has this name, or null.
  static const PhysicsMaterialMultiply* Find(std::string_view materialName,
                                             const std::vector<PhysicsMaterialMultiply>& list);
  // The first entry that is this material or has its name, or null.
  static const PhysicsMaterialMultiply* Find(const engine::PhysicsMaterial2D* material,
                                             const std::vector<PhysicsMaterialMultiply>& list);
};

struct WeaponSourceBullets {
  int bullets = 1;          // rays per shot
  float angleScatter = 0;   // +- degrees
  float evenlySpread = 0;   // 0 random spread, 1 an even fan
  float damage = 2;         // per shot, shared by the rays
  float impulse = 120;      // per shot
  float distance = 0;       // ray length
  HitsBullet hitsBullet{};  // (1, 1, 0, 0, FIRST)
  std::vector<PhysicsMaterialMultiply> damageMultiply;
  std::string tagEntity;  // empty: every entity receives hits
  uint32_t layerBodies = 0;

  WeaponSourceBullets() = default;
  WeaponSourceBullets(int bullets, float damage, float impulse);
};

struct HitBullet {
  static inline int numHits = -360000000;

  int id = 0;
  ShotBullet bullet;
  engine::RaycastHit2D raycastHit;
  engine::Ref<engine::Collider2D> collider;
  engine::Vector2 localPoint{};  // the hit point in the collider's local space
  float scaleDamage = 0;         // material factor, pass-through losses included
  float damage = 0;
  float scaleMaterial = 0;  // scaleFirst of the hit material, 0 when not listed
  int countHits = 0;        // 1 for the bullet's first hit
  float impulse = 0;
  engine::Vector2 impulseDirection{};
  engine::Ref<WeaponHands> weapon;
  engine::Ref<WeaponCartridge> cartridge;
  // The shot's bullet source as it was traced (one shared copy per shot).
  std::shared_ptr<const WeaponSourceBullets> cartridgeRay;
  engine::Ref<IWeaponCartridgeEntity> entity;
  int idShot = 0;

  HitBullet() = default;
  // Builds the record of `rayHit` and makes it the last hit (see lastHit()).
  HitBullet(WeaponCartridge* cartridge, const ShotBullet& bullet, WeaponHands* weapon,
            const std::shared_ptr<const WeaponSourceBullets>& cartridgeRay, const engine::RaycastHit2D& rayHit,
            const engine::Ref<IWeaponCartridgeEntity>& entity);

  // The bullet has used its hits, or the hit material stops bullets.
  bool StopBullet() const;
  const engine::PhysicsMaterial2D* material() const;

  // The last record built; a bullet's following hit continues from it.
  static HitBullet& lastHit();
};

}  // namespace game
