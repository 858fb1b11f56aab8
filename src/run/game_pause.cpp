/*
 * Stops and restarts a level by swapping the time scale and the audio pause flag with saved
 * values. SwitchPause goes both ways and flips the menu objects; Resume only puts the clock and
 * audio back, for leaving the scene. The saved time scale doubles as the paused flag, so it is
 * nonzero exactly while a pause is held.
 */
#include "run/game_pause.h"

#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "player/player.h"
#include "save/player_prefs_file.h"
#include "shell/constant.h"

namespace game {

void GamePause::DeclareMethods(engine::MethodTable& m) {
  m.Add("SwitchPause", &GamePause::SwitchPause);
  m.Add("Resume", &GamePause::Resume);
  m.Add("LoadSceneMenu", &GamePause::LoadSceneMenu);
}

void GamePause::Start() {
  if (engine::Button* b = resumeButton.Get()) b->onClick.AddListener(this, &GamePause::SwitchPause);
  if (engine::Button* b = exitInMenu.Get()) b->onClick.AddListener(this, &GamePause::LoadSceneMenu);
  markTimeStart_ = engine::Time::unscaledTime();
}

void GamePause::Update() {
  if (Player* p = Player::onStage.Get(); p && p->isDead) set_enabled(false);
}

void GamePause::Toggle() {
  for (auto& ref : switchingActive)
    if (engine::GameObject* go = ref.Get()) {
      // Each object flips its own state, so the pause menu and the level's buttons change places
      // only if they start out opposite.
      go->SetActive(!go->activeSelf());
      if (go->activeSelf()) go->transform()->SetAsLastSibling();
    }
}

void GamePause::Restore() {
  engine::AudioListener::set_pause(lastStateListener_);
  engine::Time::SetTimeScale(lastTimeScale_);
  // Zero makes paused() false, so the Resume in OnDestroy does nothing after LoadSceneMenu has
  // already resumed.
  lastTimeScale_ = 0;
}

void GamePause::SwitchPause() {
  // Counted in unscaled time from Start: with 2.5, a call at 2.4 s is dropped and one at 2.5 s
  // goes through.
  if (engine::Time::unscaledTime() - markTimeStart_ < timeFreeze) return;
  const float scale = engine::Time::timeScale();
  // A clock already stopped by something else is left alone: its scale of 0 could not be saved,
  // since 0 means not paused.
  if (!paused() && scale != 0) {
    Constant::ChangeState(8);
    lastStateListener_ = engine::AudioListener::pause();
    lastTimeScale_ = scale;
    engine::Time::SetTimeScale(0);
    engine::AudioListener::set_pause(true);
    engine::Log::Warning("pause:300.400");
    set_enabled(false);
    Toggle();
  } else if (paused() && scale == 0) {
    Restore();
    engine::Log::Warning("resume:300");
    set_enabled(true);
    Toggle();
  }
}

void GamePause::Resume() {
  if (!paused()) return;
  Restore();
  engine::Log::Warning("resume:400");
}

void GamePause::LoadSceneMenu() {
  Constant::ChangeState(7);
  Resume();
  PlayerPrefsFile::Save();
  engine::SceneManager::LoadScene(sceneMenu);
}

}  // namespace game
