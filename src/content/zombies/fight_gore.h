// FightGore: the marks the shooter's hits leave in the zombie scenes. A scene object keeps the
// hit-effect pools and the holes material; installed, it is the zombies' DamageGore (holes punched
// into the struck body parts, blood where a limb comes loose) and every delivered bullet puts the
// struck material's effects at its hit (blood on flesh, dust and grit on wood and concrete).
#pragma once

#include <memory>
#include <vector>

#include "damage/blood_base.h"
#include "damage/effect_hit_material.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"

namespace game {
struct HitBullet;
}

namespace game::content {

class FightGore : public engine::Component {
  ENGINE_COMPONENT(FightGore)
 public:
  static inline engine::Ref<FightGore> onStage;

  std::vector<EffectHitMaterial> effects;
  std::shared_ptr<engine::Material> holes;

  void OnDestroy() override;
  // Puts the effects of the struck collider's material at the hit.
  void PlayHit(const BloodHit& hit, const engine::PhysicsMaterial2D* struck);
};

// The shooter's hit as the effects read it: the hit's entity, else the nearest hittable entity
// above the struck collider.
BloodHit BloodHitOf(const HitBullet& hit);

// Builds the scene's gore object and routes the zombies' gore and every bullet's hit to it. Call
// after WeaponCartridge::ResetStatics().
FightGore* InstallFightGore();

}  // namespace game::content
