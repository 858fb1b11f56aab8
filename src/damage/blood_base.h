// BloodBase: what every flying drop, chunk of meat and hit cloud offers — taken from a pool, put at
// a bullet hit, launched with a speed and angle, given a floor to land on and the motion of the
// body it left. Drops move by hand (no physics) and are recycled from a fixed-size pool per class.
//
// BloodHit: the parts of a bullet hit an effect reads (the weapons fill it from their hit record).
// DropPool<T>: the static pool of drop class T — `max` slots, rebuilt empty on first use after a
// drop of the class was destroyed (scene end), never resized while it holds slots.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace game {

struct BloodHit {
  engine::Vector2 point{};
  engine::Vector2 normal{0, 1};
  engine::Ref<engine::Transform> collider;  // the struck collider's object
  // The struck creature: the hit's entity, else the entity above the struck collider, else none.
  engine::Ref<engine::Transform> entity;
  int idShot = 0;  // pellets of one shot share it
};

class BloodBase;
using DropList = std::vector<engine::Ref<BloodBase>>;

template <class T>
struct DropPool {
  static inline int max = 16;
  static inline DropList list;
  static DropList* Get() {
    if (max > 0 && list.empty()) list.assign(static_cast<size_t>(max), nullptr);
    if (max < 1 && !list.empty()) list.clear();
    return &list;
  }
};

class BloodBase : public engine::Component {
  ENGINE_COMPONENT(BloodBase)
 public:
  virtual void OnGetDrops();
  virtual void OnEffectHitBullet(const BloodHit& hit);
  virtual void SetMove(float /*speed*/, float /*angle*/) {}
  virtual void SetFloor(float /*value*/) {}
  virtual void AddSpeedBody(engine::Vector2 /*speed*/) {}
  // The class's pool, or null when the class keeps none.
  virtual DropList* GetListObjects() { return nullptr; }
  void SetScale(float scaleX, float scaleY);

  // The floor for a hit: the entity's y, else the hit's own y.
  static float FloorOf(const BloodHit& hit);
};

}  // namespace game
