// ZombiesAreaWave: the wave walk. The area is divided by walls (world x lines); the spawners next
// to the mode wait until the player crosses the first wall, and each crossing releases a bigger,
// faster wave whose zombies come quicker as the wave goes on. The mode object follows the player
// forward (never back), so the spawners' points stay ahead of the player. The scene is won once
// every wall is crossed, every zombie dealt with and the finish line reached; it is lost when the
// player dies (the mode is the player's single death listener). The result, with the last wave
// reached, is booked into the run and the next scene loaded.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class ManagerZombies;

class ZombiesAreaWave : public engine::Component {
  ENGINE_COMPONENT(ZombiesAreaWave)
 public:
  static constexpr float kBlinkTime = 2;

  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Text> numZombies;
  std::vector<float> walls;  // world x before scaling, left to right
  float scaleWalls = 1;
  float finishWall = 20;
  float waveTime = 10;  // seconds over which a wave's spawn period falls to 0
  std::string sceneComplete;

  int currentWall() const { return currentWall_; }
  int totalZombies() const { return totalZombies_; }
  bool ended() const { return ended_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnDeathPlayer();
  void LoadScene();

  static void DeclareMethods(engine::MethodTable& m);

 private:
  std::vector<ManagerZombies*> Spawners() const;
  void CrossWall();
  void ShowCount();

  engine::Vector3 startLocalPosition_{};
  std::vector<float> startTotal_, startPeriod_, startLimit_, startSpeed_;
  int currentWall_ = 0;
  int totalZombies_ = 0;
  float currentWaveTime_ = 0;
  float timerCounter_ = 0;
  bool ended_ = false;
};

}  // namespace game
