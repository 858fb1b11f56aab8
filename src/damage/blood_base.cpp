/*
 * Default behaviour for the pooled effects: waking, placing at a hit, scaling and finding the
 * floor.
 */
#include "damage/blood_base.h"

#include "platform/core/game_object.h"

namespace game {

// Landing may have switched off the component or the whole object, so both are restored.
void BloodBase::OnGetDrops() {
  gameObject()->SetActive(true);
  set_enabled(true);
}

void BloodBase::OnEffectHitBullet(const BloodHit& hit) {
  transform()->SetPosition({hit.point.x, hit.point.y, transform()->position().z});
}

void BloodBase::SetScale(float scaleX, float scaleY) { transform()->SetLocalScale({scaleX, scaleY, 0}); }

float BloodBase::FloorOf(const BloodHit& hit) {
  if (const engine::Transform* e = hit.entity.Get()) return e->position().y;
  return hit.point.y;
}

}  // namespace game
