// LocalizationText: keeps a text (on its object, or a button's label below it) showing the table
// entry of `key` in the current language; a language switch shows in the next frame.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class LocalizationText : public engine::Component {
  ENGINE_COMPONENT(LocalizationText)
 public:
  std::string key;

  void Start() override { Refresh(); }
  void Update() override { Refresh(); }
  void Refresh();

  // Adds the component to `go` with `key` and shows the text at once; returns the component.
  static LocalizationText* Attach(engine::GameObject* go, std::string key);

 private:
  engine::Ref<engine::Text> text_;  // found once
};

// Shows every text under `root` (inactive ones included) in the current language, each through
// LocalizationManager::SceneText. For screens built with fixed texts: rebuilt on each load, they
// follow a switch made elsewhere.
void LocalizeSceneTexts(engine::GameObject* root);

}  // namespace game
