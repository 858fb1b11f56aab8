// ZombiePrey: what a zombie hunts. The zombies see the scene's player only through this face (the
// player's classes sit above the zombies and build on them); the scene puts an adapter on the
// player's object. Positions are the prey's transform.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ZombiePrey : public engine::Component {
 public:
  // The prey of the loaded scene; set when its component starts, cleared when it goes.
  static inline engine::Ref<ZombiePrey> onStage;

  virtual bool IsAlive() const = 0;
  // An attack landed.
  virtual void StrikeZombie() = 0;
  // A zombie started to eat the fallen prey.
  virtual void ZombieBeginEath() = 0;
  // Credits a bullet hit on a zombie's part; returns what is left of the zombie's score budget.
  virtual float AddScoresHits(const engine::GameObject* objectHit, float scaleScoresBullet, float maxScores,
                              float scale) = 0;
};

}  // namespace game
