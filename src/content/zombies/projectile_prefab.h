// Projectile cartridges (arrows, fire blobs, rockets): the cartridge of a table entry of those kinds
// with its projectile template.
#pragma once

#include <memory>

#include "player/weapon_cartridge.h"
#include "player/weapon_table.h"

namespace game::content {

std::shared_ptr<WeaponCartridge> BuildProjectileCartridge(const CartridgeSpec& desc, float floorY);

}  // namespace game::content
