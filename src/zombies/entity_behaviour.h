// EntityBehaviour: the exchangeable brain of one zombie, made by the zombie's characteristic when
// the zombie starts. The zombie calls its four hooks; the base does nothing.
#pragma once

#include <string>

#include "platform/anim/animator.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class ZombieInHome;

class EntityBehaviour {
 public:
  // The zombie passes a handle to itself (it is the only place that knows the full type).
  explicit EntityBehaviour(engine::Ref<ZombieInHome> owner) : zombie(std::move(owner)) {}
  virtual ~EntityBehaviour() = default;

  engine::Ref<ZombieInHome> zombie;
  engine::AnimatorStateInfo stateAnimator;  // layer 0's current state as the brain last read it
  engine::Vector3 currentSpeed{};           // the displacement applied to the zombie last frame

  // Every frame.
  virtual void OnUpdate() {}
  // The strike frame of the attack animation.
  virtual void OnAttack() {}
  // The player's kick asks the zombie to take the hit.
  virtual bool OnPlayerStrike(const std::string& /*tag*/) { return false; }
  // Once, at the end of the zombie's death.
  virtual void OnDeath() {}
};

}  // namespace game
