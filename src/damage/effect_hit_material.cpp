/*
 * Keeps a pool of hit effects and picks one for each bullet hit. The pool is filled from existing
 * effects, from copies of a template, or from both, with the second overload topping up what the
 * first left empty. sceneBlood and entityBlood_ run in parallel: the same index gives an effect
 * and the collider it was last used on.
 */
#include "damage/effect_hit_material.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace game {

void EffectHitMaterial::AddObjects(const std::vector<BloodBase*>& objectsOnStage) {
  if (objectsOnStage.empty() || !objectsOnStage.front()) return;
  max = std::max(minNumDrops, max);
  // The pool may be longer than the list: max 3 with two objects leaves a third slot empty.
  const size_t n = std::max(static_cast<size_t>(max), objectsOnStage.size());
  sceneBlood.assign(n, nullptr);
  entityBlood_.assign(n, nullptr);
  std::copy(objectsOnStage.begin(), objectsOnStage.end(), sceneBlood.begin());
}

void EffectHitMaterial::AddObjects(engine::Transform* parent) {
  current_ = 0;
  max = std::max(minNumDrops, max);
  if (sceneBlood.empty() || !sceneBlood.front()) sceneBlood.assign(static_cast<size_t>(max), nullptr);
  // One collider per effect, however the pool was filled.
  entityBlood_.resize(sceneBlood.size());
  BloodBase* templ = drops.Get();
  if (!templ) return;
  // Copies are named by material, template and slot, such as "wood.Chip.0".
  const std::string prefix = (material ? material->name() : std::string()) + "." + templ->gameObject()->name() + ".";
  for (size_t i = 0; i < sceneBlood.size(); ++i) {
    if (sceneBlood[i]) continue;
    BloodBase* copy = engine::Instantiate(templ, parent);
    if (!copy) continue;
    copy->gameObject()->set_name(prefix + std::to_string(i));
    copy->gameObject()->SetActive(false);
    sceneBlood[i] = copy;
  }
}

void EffectHitMaterial::OnHitBullet(const BloodHit& hit) {
  if (sceneBlood.empty()) return;
  entityBlood_.resize(sceneBlood.size());
  const int size = static_cast<int>(sceneBlood.size());
  // Brings the cursor into range even if the pool has shrunk or the counter is negative: with 4
  // slots, 4 becomes 0 and -1 becomes 3.
  current_ = ((current_ % size) + size) % size;
  int chosen = current_;
  BloodBase* atCursor = sceneBlood[static_cast<size_t>(current_)].Get();
  // A collider destroyed since counts as none: the effect is simply reused.
  if (atCursor && atCursor->gameObject()->activeSelf() && entityBlood_[static_cast<size_t>(current_)]) {
    // The first inactive effect ends the search. If no effect qualifies, the busy one at the
    // cursor is restarted.
    for (int i = 0; i < size; ++i) {
      BloodBase* b = sceneBlood[static_cast<size_t>(i)].Get();
      if (!b) continue;
      if (!b->gameObject()->activeSelf()) {
        chosen = i;
        break;
      }
      const engine::Transform* on = entityBlood_[static_cast<size_t>(i)].Get();
      if (!on) continue;
      const engine::Vector3 d3 = b->transform()->position() - on->position();
      const float dist = engine::Vector2{d3.x, d3.y}.Magnitude();
      if (dist > maxDist_) {
        maxDist_ = dist;
        chosen = i;
      }
    }
  }
  BloodBase* effect = sceneBlood[static_cast<size_t>(chosen)].Get();
  if (effect) {
    // Effects such as CloudSmokeHit deactivate their object when done, so it is switched on again
    // before the hit is handed over.
    effect->gameObject()->SetActive(true);
    effect->OnEffectHitBullet(hit);
    entityBlood_[static_cast<size_t>(chosen)] = hit.collider;
  }
  ++current_;
}

}  // namespace game
