// ZombieBarricade: the wall the zombies strike before they reach the player. This file holds the
// process-wide part: the wall's health carried between scenes of a run (−1 until a wall or the
// run's save sets it) and the wall standing in the loaded scene.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"

namespace game {

class ZombieBarricade : public engine::Component {
  ENGINE_COMPONENT(ZombieBarricade)
 public:
  static constexpr float maxHealth = 100.0f;
  static inline float currentHealth = -1.0f;
  static inline engine::Ref<ZombieBarricade> onStage;

  static void ResetStatics() {
    currentHealth = -1.0f;
    onStage = nullptr;
  }
  ENGINE_STATIC_RESET(ResetStatics);
};

}  // namespace game
