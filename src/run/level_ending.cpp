/*
 * Ends a corridor once, cleared or lost, by booking its result and loading the next scene. Both
 * endings share ended_, so the first one wins and a later call is ignored.
 */
#include "run/level_ending.h"

#include "platform/core/scene.h"
#include "player/player.h"
#include "run/screen_title_level.h"
#include "run/settings_start_game.h"

namespace game {

void LevelEnding::DeclareMethods(engine::MethodTable& m) {
  m.Add("CorridorCleared", &LevelEnding::CorridorCleared);
  m.Add("PlayerDied", &LevelEnding::PlayerDied);
}

void LevelEnding::Start() {
  if (ScreenTitleLevel* title = titleLevel.Get()) title->ShowStart(SettingsStartGame::currentCorridor);
}

void LevelEnding::CorridorCleared() {
  if (ended_) return;
  ended_ = true;
  // The health goes into a static, which outlives this scene.
  Player::currentHealth = healthLeft;
  SettingsStartGame::NextCorridor();
  SettingsStartGame::ResultGame(kills, scores, money);
  engine::SceneManager::LoadScene(sceneStart);
}

void LevelEnding::PlayerDied() {
  if (ended_) return;
  ended_ = true;
  Player::currentHealth = 0;
  Player::ResetWeapon();
  // A lost corridor books its kills and money but a score of 0.
  SettingsStartGame::ResultGame(kills, 0, money);
  SettingsStartGame::GameOver(true, true);
  // numLives is read after GameOver, so the choice rests on the count that call leaves.
  engine::SceneManager::LoadScene(SettingsStartGame::numLives <= 0 ? sceneGameOver : sceneStart);
}

void LevelEnding::OnApplicationFocus(bool focus) { SettingsStartGame::ApplicationFocus(focus); }

// Paused means not focused, so the flag is inverted for the shared handler.
void LevelEnding::OnApplicationPause(bool paused) { SettingsStartGame::ApplicationFocus(!paused); }

}  // namespace game
