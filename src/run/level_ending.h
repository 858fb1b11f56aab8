// LevelEnding: the simplest level logic of the corridor mode. It ends a level the way the level
// contract of the run says (see SettingsStartGame): a cleared corridor books the next corridor and
// the level's figures and goes back to the mode's start screen; the player's death books the level
// without score, costs a life and leads to the start screen, or to the game-over scene when no
// life is left. While a level runs, leaving the app costs a life until the player comes back.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class ScreenTitleLevel;

class LevelEnding : public engine::Component {
  ENGINE_COMPONENT(LevelEnding)
 public:
  // The level's figures (set by the scene).
  int kills = 0;
  float scores = 0;
  int money = 0;
  // The player's health when the level is left alive.
  int healthLeft = 0;
  std::string sceneStart;     // the mode's start screen
  std::string sceneGameOver;  // where a lost run goes
  // Shows the corridor's number when the level starts (optional).
  engine::Ref<ScreenTitleLevel> titleLevel;

  void Start() override;

  void CorridorCleared();
  void PlayerDied();

  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool paused) override;

  static void DeclareMethods(engine::MethodTable& m);

 private:
  bool ended_ = false;
};

}  // namespace game
