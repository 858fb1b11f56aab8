// ManagerZombies: fills a scene with zombies. Each spawner draws weighted kinds, spawns a few at
// a time on real (unscaled) time up to its on-stage limit, counts the scene's kills and the
// zombies still to be dealt with, gives crippled zombies' slots to new ones and hands its stage
// allowance to its sibling spawners on the same object once it has nothing left to spawn. The
// encounter modes steer it through its public numbers (period scale, totals, limits, speeds).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "zombies/zombie_listener.h"

namespace engine {
class GameObject;
}

namespace game {

class ZombieCharacteristic;

// One kind of a spawner's list: the template to copy, its characteristic and its weight.
struct ZombieWithCharacter {
  float priority = 1;
  float rangePriorityMin = 0, rangePriorityMax = 0;
  engine::Ref<engine::GameObject> zombie;
  std::shared_ptr<ZombieCharacteristic> characters;
  float sizeLowerPriority = 0;

  // Every entry's step = floor(sum of weights / totalOnStage × 100) / 100 (0 for no zombies).
  static void SetLowerPriority(std::vector<ZombieWithCharacter>& entries, int totalOnStage);
  void LowerPriority();
};

class ManagerZombies : public engine::Component, public IZombieListener {
  ENGINE_COMPONENT(ManagerZombies)
 public:
  static constexpr int kBreakLegSlots = 20;
  static inline int kills = 0;
  static inline int aliveSceneTotal = 0;

  float timeStart = 0;
  int quantity = 1;
  float periodAdd = 2;
  int limitOnStage = 7;
  int total = 1000;
  bool randomEntity = true;
  std::vector<ZombieWithCharacter> zombies;
  float scaleSpeedMove = 1, scaleSpeedMoveMax = 1;
  bool randomPosition = true;
  std::vector<engine::Vector2> positions;  // local to the spawner's object
  float periodScale = 1;
  int numAttack = 0;
  int numBreakLeg = -5;

  int totalAlive() const { return numAttack + total; }
  float timer() const { return timerAdd_; }
  void set_timer(float t) { timerAdd_ = t; }

  void Awake() override;
  void Start() override;
  void Update() override;

  // Spawns up to numZombie zombies now.
  void CreateEntity(int numZombie);
  void AddTimePeriod(float time);
  void RemoveAliveZombie(ZombieInHome* zombie);

  void OnZombieDeath(ZombieInHome* zombie) override;
  void OnZombieDestroy(ZombieInHome* zombie) override;
  void OnSwitchStandBreakLeg(ZombieInHome* zombie) override;

  static void ResetStatics() {
    kills = 0;
    aliveSceneTotal = 0;
  }

 private:
  void Step();
  int DrawKind();
  void HandOver();

  float timerAdd_ = 0;
  int currentPosition_ = 0;
  std::vector<engine::Ref<ManagerZombies>> managers_;
  std::array<int, kBreakLegSlots> zombieBreakLeg_{};
};

}  // namespace game
