// EntityTriggers: the cartridge weapons' registry record for one hittable entity: the entity and
// every collider of its body. Around each shot the registry switches the body's flesh triggers
// (triggers with a shared physics material) on and off through it.
#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/collider_2d.h"
#include "zombies/weapon_cartridge_entity.h"

namespace game {

class EntityTriggers {
 public:
  explicit EntityTriggers(IWeaponCartridgeEntity* entity);

  engine::Ref<IWeaponCartridgeEntity> entity;
  // Every collider in the entity's object and its children, inactive ones included.
  std::vector<engine::Ref<engine::Collider2D>> colliders;

  // entity.Get() without its interface cast on every call: the cast made at registration is handed
  // out while the same object is alive, anything else takes the Ref's own path.
  IWeaponCartridgeEntity* Get() const {
    const engine::Object* o = object_.Get();
    return o && o == castFrom_ ? cast_ : entity.Get();
  }
  const engine::Ref<engine::Object>& object() const { return object_; }

  // Collects the colliders again (after the body was cut in two, say).
  void UpdateTriggers();
  // Sets the enabled flag of every remaining trigger with a shared material, then tells the
  // entity. Solid colliders and triggers without a material are never touched.
  void SetActiveTriggers(bool value);

 private:
  engine::Ref<engine::Object> object_;        // the entity's own object, read without a cast
  const engine::Object* castFrom_ = nullptr;  // only compared, never read
  IWeaponCartridgeEntity* cast_ = nullptr;
};

}  // namespace game
