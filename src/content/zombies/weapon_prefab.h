// Weapon builders for the zombie-mode character: one weapon object per table entry, with its
// flip-book sequences (idle, shot, the reload chain its kind needs), muzzle effect, shells and
// magazine pools, laser, sounds and the cartridge it shares with every weapon of the same table
// cartridge. Weapon pictures follow one layout: 48 pixels high, the hand on the grip at (30, 30)
// and the bore at y = 18 counted from the top, the muzzle at the right edge, so the shoulder (the
// weapon object's origin), the arms and the muzzle point are found from the picture's width alone.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/transform.h"
#include "player/weapon_cartridge.h"
#include "player/weapon_hands.h"
#include "player/weapon_table.h"

namespace game::content {

struct WeaponBuildContext {
  const WeaponTable* table = nullptr;
  float floorY = 0;  // where shells and magazines land
  std::string shellSortingLayer = "Effects";
  // Cartridges made so far, by table id (weapons of one cartridge share it).
  std::map<std::string, std::shared_ptr<WeaponCartridge>> cartridges;
};

// Builds the weapon `desc` under `shoulder` (inactive); null when its cartridge is unknown.
WeaponHands* BuildWeapon(const WeaponSpec& desc, engine::Transform* shoulder, WeaponBuildContext& context);
// The cartridge for a table entry, made once per context.
std::shared_ptr<WeaponCartridge> CartridgeFor(const CartridgeSpec& desc, WeaponBuildContext& context);

}  // namespace game::content
