// The seams between the zombies and the weapons and player built on them, filled in by a zombie
// scene: the player's object gets a ZombiePrey face, the zombies read the weapons' hit records and
// join their entity registry, and the player's kick lands on zombies and corpses.
#pragma once

#include "platform/core/ref.h"
#include "zombies/zombie_prey.h"

namespace game {
class Player;
}

namespace game::content {

// The player as the zombies' prey.
class PlayerPrey : public ZombiePrey {
  ENGINE_COMPONENT(PlayerPrey)
 public:
  engine::Ref<Player> player;

  void Start() override;
  void OnDestroy() override;
  bool IsAlive() const override;
  void StrikeZombie() override;
  void ZombieBeginEath() override;
  float AddScoresHits(const engine::GameObject* objectHit, float scaleScoresBullet, float maxScores,
                      float scale) override;
};

// Installs the hit reader, the registry calls and the kick; resets the zombies' process lists.
void InstallZombieWiring();

}  // namespace game::content
