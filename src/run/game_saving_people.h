// GameSavingPeople: the rescue level. People of the rescued kind come with the zombies and walk
// past the player; each one that gets through is saved and is the level's score. The crowd
// presses as in the crowd level (CrowdPressure). The level is won when everybody is dealt with;
// it ends when the player dies or, in slow motion, when a person dies: over 1.5 real seconds the
// camera closes in on the body while time slows to a quarter, and 3 real seconds after the death
// the level is booked into the run and the next scene loaded with the time scale put back. The
// mode is the player's single death listener and the scene's people listener.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "run/crowd_pressure.h"
#include "zombies/people_listener.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CameraGame;
class ManagerZombies;
class ScreenTitleLevel;
class ZombieInHome;

class GameSavingPeople : public engine::Component, public IPeopleListener {
  ENGINE_COMPONENT(GameSavingPeople)
 public:
  static constexpr float kFirstCheck = 10, kCheckPeriod = 4;
  static constexpr float kCloseUpTime = 1.5f;  // real seconds of the close-up
  static constexpr float kLoadDelay = 3;       // real seconds from the end to the next scene

  engine::Ref<engine::Transform> playerContainer;
  float timeCrowd = 120;
  float wallRoom = 10;
  std::string sceneComplete;
  engine::Ref<ScreenTitleLevel> titleLevel;
  engine::Ref<engine::Text> scoresCurrent;  // the saved people
  engine::Ref<engine::GameObject> canvas;   // the UI, hidden for the close-up
  float targetCameraSize = 4.5f;
  // Where the close-up looks, from the body's torso: a level whose floor art ends close below the
  // floor looks a little above the body.
  engine::Vector2 closeUpOffset{};
  float targetTimeScale = 0.25f;

  int numAliveScores() const { return numAliveScores_; }
  bool ended() const { return ended_; }
  bool closingUp() const { return closeUp_; }
  float timerLoadScene() const { return timerLoadScene_; }
  const CrowdPressure& pressure() const { return pressure_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void CheckAlive();
  void OnGameOver();
  void LoadScene();

  void OnSavedPerson() override;
  void OnDeathPeople(ZombieInHome* person) override;

  static void DeclareMethods(engine::MethodTable& m);

 private:
  std::vector<ManagerZombies*> Spawners() const;
  void CloseUp(float realDelta);
  void RestoreTimeScale();

  CrowdPressure pressure_;
  engine::Ref<CameraGame> gameCamera_;
  engine::Ref<ZombieInHome> deadPerson_;
  engine::Vector2 target_{};  // the body's torso, kept if the body goes
  float timerLoadScene_ = 0;
  float timerCamera_ = kCloseUpTime;
  engine::Vector3 startCameraPosition_{};
  float startCameraSize_ = 0;
  float startTimeScale_ = 1;
  bool closeUp_ = false, timeScaleNoted_ = false;
  int numAliveScores_ = 0;
  bool ended_ = false, loaded_ = false;
};

}  // namespace game
