/*
 * Poses a corpse from recorded child transforms matched by object name. Of the posture components
 * on one object, the first to start picks a pose for the whole group, applies it and destroys them
 * all, itself included.
 */
#include "damage/body_posture.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace game {

void TransformBodyPosture::Record(const engine::Transform& t) {
  name = t.gameObject() ? t.gameObject()->name() : std::string();
  const engine::Vector3 p = t.localPosition();
  // Flooring goes towards the lower value: 12.349 becomes 12.34, and -12.341 becomes -12.35.
  transform = {p.x, p.y, std::floor(t.localEulerZ() * 100.0f) / 100.0f};
}

void DeadZombieBodyPosture::Start() {
  if (!selectRandom) return;
  std::vector<DeadZombieBodyPosture*> all;
  for (DeadZombieBodyPosture* p : gameObject()->GetComponents<DeadZombieBodyPosture>()) all.push_back(p);
  if (all.empty()) return;
  all[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(all.size())))]->TransformBody();
  // The others must not apply theirs when their own start comes.
  for (DeadZombieBodyPosture* p : all) {
    p->selectRandom = false;
    engine::Destroy(p);
  }
}

void DeadZombieBodyPosture::TransformBody() {
  // Children sharing a name all take the same pose, and of several entries with one name the first
  // wins. The local z position is set to 0.
  for (engine::Transform* child : gameObject()->GetComponentsInChildren<engine::Transform>(false))
    for (const TransformBodyPosture& entry : positions)
      if (child->gameObject()->name() == entry.name) {
        child->SetLocalPosition({entry.transform.x, entry.transform.y, 0});
        child->SetLocalEulerZ(entry.transform.z);
        break;
      }
}

}  // namespace game
