// Entity: a creature that weapons can hurt (a zombie, a training dummy). It owns the creature's
// health, its dead flag and the moment of death, and runs hit tests against every damage area of
// its body. Subclasses add their own death work on top of Death().
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/run_state.h"

namespace engine {
class Collider2D;
}

namespace game {

class AreaDamage;

class Entity : public engine::Component {
  ENGINE_COMPONENT(Entity)
 public:
  // A copy takes the health and the dead state; the area cache and the scratch list start empty
  // (the default copy, with both in a RunState).

  float health = 10;  // 0 means dead
  // Scratch list of the body's colliders for the zombie's ragdoll work.
  engine::RunState<std::vector<engine::Ref<engine::Collider2D>>> collidersBody;
  bool isDead = false;  // set once by Death(), never cleared
  float timeDeath = 0;  // scaled game time at which Death() ran

  // Every damage area in the object and its children (inactive included), found on first use.
  // While none is found, every call searches again.
  const std::vector<engine::Ref<AreaDamage>>& areas();

  // Hit tests of every area with the area's own radius.
  void HitTestArea(engine::Vector2 point, float damage);
  // ... with radius (area radius + addRadius) * scaleRadius.
  void HitTestArea(engine::Vector2 point, float damage, float addRadius, float scaleRadius);
  // ... only on the areas that answer to idEvent (an empty id matches all).
  void HitTestArea(engine::Vector2 point, float damage, std::string_view idEvent);

  // max(0, fromHealth - damage); reaching exactly 0 kills a living entity first. Nothing is stored.
  float HealthDamage(float damage, float fromHealth);
  // The same on `health`, stored; returns the new health.
  float HealthDamage(float damage) { return health = HealthDamage(damage, health); }

  // Marks the entity dead at the current game time. Subclasses call it first.
  virtual void Death();
  // Dead, and died in an earlier hundredth of a second (of scaled time) than the current one.
  bool IsDeadFrame() const;
  // Hits on living entities, and on ones that died within this hundredth, are ordered first.
  virtual bool IsHighPriorityBullet() const { return !IsDeadFrame(); }

 private:
  template <class Test>
  void ForEachArea(Test&& test);
  engine::RunState<std::vector<engine::Ref<AreaDamage>>> areasCache_;
};

}  // namespace game
