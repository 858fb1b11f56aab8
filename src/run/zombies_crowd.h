// ZombiesCrowd: the crowd level. The mode rides along with the player (its spawners' points stay
// ahead of him) and presses harder as time passes and as the player advances (CrowdPressure). It
// is won when every zombie of the scene is dealt with and lost when the player dies (the mode is
// the player's single death listener); either way the level is booked into the run and the next
// scene loaded.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "run/crowd_pressure.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class ManagerZombies;
class ScreenTitleLevel;

class ZombiesCrowd : public engine::Component {
  ENGINE_COMPONENT(ZombiesCrowd)
 public:
  static constexpr float kFirstCheck = 10, kCheckPeriod = 4;

  engine::Ref<engine::Transform> playerContainer;  // the mode attaches itself to it at start
  float timeCrowd = 120;
  float wallRoom = 10;
  std::string sceneComplete;
  engine::Ref<ScreenTitleLevel> titleLevel;
  engine::Ref<engine::Text> numZombies;

  const CrowdPressure& pressure() const { return pressure_; }
  bool ended() const { return ended_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void CheckAlive();
  void OnDeathPlayer();
  void LoadScene();

  static void DeclareMethods(engine::MethodTable& m);

 private:
  std::vector<ManagerZombies*> Spawners() const;

  CrowdPressure pressure_;
  bool ended_ = false, loaded_ = false;
};

}  // namespace game
