#include "content/zombies/projectile_prefab.h"

namespace game::content {

std::shared_ptr<WeaponCartridge> BuildProjectileCartridge(const CartridgeSpec& /*spec*/, float /*floorY*/) {
  return std::make_shared<WeaponBulletLine>();
}

}  // namespace game::content
