// IWeaponCartridgeEntity: what a bullet or a projectile can hit. The cartridge weapons keep a
// registry of these, find the one that owns a hit collider, switch its hit triggers on around each
// shot and hand it every hit. HittableEntity is the usual implementation: an Entity that answers
// the identity questions for its own object.
#pragma once

#include <string_view>

#include "platform/core/game_object.h"
#include "zombies/entity.h"

namespace game {

struct HitBullet;

class IWeaponCartridgeEntity {
 public:
  virtual ~IWeaponCartridgeEntity() = default;
  virtual engine::Transform* transform() const = 0;
  virtual engine::GameObject* gameObject() const = 0;
  // Told after the registry switched the entity's hit triggers on or off.
  virtual void OnSwitchTriggers(bool value) = 0;
  // Whether hits on this entity come first among one bullet's hits.
  virtual bool IsHighPriorityBullet() const = 0;
  virtual bool CompareTag(std::string_view tag) const = 0;
  // One bullet hit on one of the entity's colliders.
  virtual void OnHitBullet(const HitBullet& hit) = 0;
};

// An Entity that bullets can hit; subclasses say what a switch of the triggers and a hit do.
class HittableEntity : public Entity, public IWeaponCartridgeEntity {
 public:
  engine::Transform* transform() const override { return Component::transform(); }
  engine::GameObject* gameObject() const override { return Component::gameObject(); }
  bool IsHighPriorityBullet() const override { return Entity::IsHighPriorityBullet(); }
  bool CompareTag(std::string_view tag) const override {
    engine::GameObject* go = Component::gameObject();
    return go && go->CompareTag(tag);
  }
};

}  // namespace game
