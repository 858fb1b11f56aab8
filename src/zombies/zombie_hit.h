// ZombieHit: one bullet on one collider of a zombie, as the zombie reads it: the collider and
// world point, the damage and the material scale after the weapon's losses, the push, the score
// factor of the cartridge and the layers of the bodies the bullet hurts. The weapons build on the
// zombies, so their hit record is read into this, and their entity registry reached, through the
// calls the scene wiring installs in ZombieWeapons.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Collider2D;
}

namespace game {

struct HitBullet;
class IWeaponCartridgeEntity;

struct ZombieHit {
  engine::Ref<engine::Collider2D> collider;
  engine::Vector2 point{};
  float damage = 0;
  float scaleMaterial = 0;
  engine::Vector2 impulseDirection{};
  float scaleScoresBullet = 1;
  uint32_t layerBodies = 0xffffffffu;
};

// The weapons' side as the zombies reach it: reading their hit record and the registry of hittable
// entities. The scene wiring fills these in; while one is empty the zombie does without it.
struct ZombieWeapons {
  // Turns a weapon's hit record into a ZombieHit; false when the record cannot be read.
  using Reader = std::function<bool(const HitBullet&, ZombieHit&)>;
  using Registry = std::function<void(IWeaponCartridgeEntity*)>;
  static Reader& reader() {
    static Reader r;
    return r;
  }
  static Registry& add() {
    static Registry r;
    return r;
  }
  static Registry& update() {
    static Registry r;
    return r;
  }
  static Registry& remove() {
    static Registry r;
    return r;
  }
};

}  // namespace game
