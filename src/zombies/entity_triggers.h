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

  // Collects the colliders again (after the body was cut in two, say).
  void UpdateTriggers();
  // Sets the enabled flag of every remaining trigger with a shared material, then tells the
  // entity. Solid colliders and triggers without a material are never touched.
  void SetActiveTriggers(bool value);
};

}  // namespace game
