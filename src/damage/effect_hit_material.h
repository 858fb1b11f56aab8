// EffectHitMaterial: the bullet-hit effect of one physics material (flesh, wood, metal...): a small
// pool of drops or clouds of which one is put at each hit on that material. A free effect is taken
// first; when the one at the cursor is still busy on a collider, an effect that drifted farther from
// its collider than any before is taken over instead.
#pragma once

#include <string>
#include <vector>

#include "damage/blood_base.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_material_2d.h"

namespace game {

class EffectHitMaterial {
 public:
  static constexpr int minNumDrops = 1;

  engine::Ref<engine::PhysicsMaterial2D> material;
  engine::Ref<BloodBase> drops;
  int max = 1;
  std::vector<engine::Ref<BloodBase>> sceneBlood;

  // Shares another list's effects; nothing when the list is empty or its first effect is gone.
  void AddObjects(const std::vector<BloodBase*>& objectsOnStage);
  // Fills the empty slots with copies of `drops` under `parent`, deactivated.
  void AddObjects(engine::Transform* parent);
  // Puts one effect at the hit; an empty pool does nothing.
  void OnHitBullet(const BloodHit& hit);

 private:
  std::vector<engine::Ref<engine::Transform>> entityBlood_;
  int current_ = 0;
  float maxDist_ = 0;
};

}  // namespace game
