// The zombie mode's entry and its loading screen.
//
// `loading` is the entry scene's component: it routes to the consent screen until the player has
// answered it, else to the ads scene. LoadingGameObject prepares the mode: it starts every object
// of `objects` that implements IScreenLoadingGame, steps the current one each frame until it says
// it is done, shows the share done on its progress bar, and opens `openScene` a moment after the
// last one has finished.
#pragma once

#include <string>
#include <vector>

#include "damage/screen_loading_game.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class loading : public engine::Component {
  ENGINE_COMPONENT(loading)
 public:
  static constexpr const char* kConsentScene = "GDPR";
  static constexpr const char* kAdsScene = "AdmosaDemo";
  void Start() override;
};

class LoadingGameObject : public engine::Component {
  ENGINE_COMPONENT(LoadingGameObject)
 public:
  static constexpr const char* kMainMenuScene = "SceneMainMenu";

  engine::Ref<engine::RectTransform> progressBar;
  engine::Ref<engine::GameObject> objectComplete;
  engine::Ref<engine::Text> textCurrentObject;
  std::string openScene = "scene";
  // Components implementing IScreenLoadingGame; other entries are skipped with a warning.
  std::vector<engine::Ref<engine::Component>> objects;

  void Start() override;
  void Update() override;

  float percent() const { return percent_; }
  bool complete() const { return complete_; }

 private:
  IScreenLoadingGame* Current();
  ScreenLoader loader_;
  void Finish();
  float barWidth_ = 0;
  float timerRunScene_ = 0.1f;
  size_t index_ = 0;
  float percent_ = 0;
  bool complete_ = false;
  bool opened_ = false;
};

}  // namespace game
