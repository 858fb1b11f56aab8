// ZombieBehaviour: the ordinary zombie's brain. Every frame it walks the zombie towards the prey
// (drifting to the prey's height), picks between the running strike, the strike, walking on and
// speeding up, and keeps the two bodies from passing through each other. At the strike frame it
// hurts the prey (or the barricade); when the prey falls, the zombies near it start to eat. It
// takes the player's kick with a reaction state and pushes the body in its walking direction at
// death. AlivePersonBehaviour walks a rescued person past the player until it is saved.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "zombies/entity_behaviour.h"

namespace game {

class ZombieBehaviour : public EntityBehaviour {
 public:
  using EntityBehaviour::EntityBehaviour;

  engine::Vector2 distPlayer{100, 100};     // x: |prey x - zombie x| floored to 0.01; y: prey y - zombie y
  engine::Vector2 distBarricade{100, 100};  // zombie minus barricade, x floored to 0.01
  bool strikeOnRun = true;
  int strikeCount = 0;

  void OnUpdate() override;
  void OnAttack() override;
  bool OnPlayerStrike(const std::string& tag) override;
  void OnDeath() override;

 private:
  float timeMarkStrikePlayer_ = 0;
};

class AlivePersonBehaviour : public EntityBehaviour {
 public:
  using EntityBehaviour::EntityBehaviour;

  engine::Vector2 distPlayer{100, 100};  // prey minus person, signed
  // Told when the person walked past the player (saved) or died.
  static inline int savedPeople = 0;
  static inline int deadPeople = 0;

  void OnUpdate() override;
  void OnDeath() override;
};

}  // namespace game
