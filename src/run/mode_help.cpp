/*
 * Selects and starts game modes, turns the pages of the picture book and silences the game
 * meanwhile. The mode pages share the static selectedMode, which each compares with its own
 * sceneName, so selecting one page deselects the rest without telling them. Awake gathers the
 * pages of the object and binds the buttons, and Start may then open one page. Every page and the
 * book hold their own VolumeMute, driven by enabling and disabling.
 */
#include "run/mode_help.h"

#include "platform/audio/audio_module.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/constant.h"

namespace game {

void VolumeMute::Mute() {
  const float volume = engine::AudioListener::volume();
  // Several pages on one object mute in turn. If the volume is 0.8, the first stores 0.8 and sets
  // 0; the second finds 0 and stores nothing, so its Restore does not write a 0 back.
  if (volume == 0) return;
  audioVolume_ = volume;
  engine::AudioListener::set_volume(0);
}

void VolumeMute::Restore() {
  if (audioVolume_ != 0 && audioVolume_ != engine::AudioListener::volume())
    engine::AudioListener::set_volume(audioVolume_);
}

// --- mode help ---

void GameModeHelp::DeclareMethods(engine::MethodTable& m) {
  m.Add("Show", &GameModeHelp::Show);
  m.Add("LoadScene", &GameModeHelp::LoadScene);
  m.Add("Hide", &GameModeHelp::Hide);
}

void GameModeHelp::Awake() {
  if (engine::Button* b = buttonShow.Get()) b->onClick.AddListener(this, &GameModeHelp::Show);
  if (engine::Button* b = buttonPlay.Get()) b->onClick.AddListener(this, &GameModeHelp::LoadScene);
  screenHelp_.clear();
  for (GameModeHelp* h : gameObject()->GetComponents<GameModeHelp>()) screenHelp_.emplace_back(h);
}

void GameModeHelp::Start() {
  const engine::Button* show = buttonShow.Get();
  // With nothing selected yet, the page whose show button is already disabled in the scene is the
  // default. Otherwise the page matching the static selection reopens, which also works after a
  // scene change.
  if ((selectedMode.empty() && show && !show->interactable()) || selected()) Show();
}

void GameModeHelp::Hide() {
  engine::SetActiveIfAlive(title.Get() ? title->gameObject() : nullptr, false);
  engine::SetActiveIfAlive(text.Get() ? text->gameObject() : nullptr, false);
  if (engine::Button* b = buttonShow.Get()) b->SetInteractable(true);
}

void GameModeHelp::Show() {
  // The list includes this page, so hiding has to come before its own widgets are shown.
  for (const auto& ref : screenHelp_)
    if (GameModeHelp* h = ref.Get()) h->Hide();
  engine::SetActiveIfAlive(title.Get() ? title->gameObject() : nullptr, true);
  engine::SetActiveIfAlive(text.Get() ? text->gameObject() : nullptr, true);
  if (engine::Button* b = buttonShow.Get()) b->SetInteractable(false);
  if (engine::Image* i = image.Get()) i->sprite = screenshot;
  selectedMode = sceneName;
}

void GameModeHelp::LoadScene() {
  if (!selected()) return;
  // Checked before the state changes, so an unknown scene leaves the game state as it was.
  if (!engine::SceneManager::IsRegistered(sceneName)) {
    engine::Log::Warning("GameModeHelp: there is no scene \"" + sceneName + "\"");
    return;
  }
  Constant::ChangeState(7);
  engine::SceneManager::LoadScene(sceneName);
}

// --- picture book ---

void HowToPlay::DeclareMethods(engine::MethodTable& m) { m.Add("NextFrame", &HowToPlay::NextFrame); }

void HowToPlay::Start() {
  if (engine::Button* b = buttonNextFrame.Get()) b->onClick.AddListener(this, &HowToPlay::NextFrame);
  NextFrame();
}

void HowToPlay::NextFrame() {
  for (const auto& d : description) engine::SetActiveIfAlive(d, false);
  // A book without pages has nothing to turn to.
  if (frames.empty()) return;
  const int n = static_cast<int>(frames.size());
  // Starting from -1, the call in Start lands on page 0. With 3 frames, page 2 leads to (2 + 1) %
  // 3 = 0.
  current_ = (current_ + 1) % n;
  const auto k = static_cast<size_t>(current_);
  if (engine::Image* i = imageFrame.Get()) i->sprite = frames[k];
  // There may be fewer descriptions than frames; the remaining pages then show only their picture.
  if (k < description.size()) engine::SetActiveIfAlive(description[k], true);
  if (engine::Text* t = textCurrentFrame.Get()) t->text = std::to_string(current_ + 1) + " / " + std::to_string(n);
}

}  // namespace game
