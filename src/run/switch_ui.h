// SwitchUI: a list of panels of which one is selected, as tab pages or the result screen among
// the main menu's screens. Button i selects panel i. With hideNotSelected only the selected panel
// is shown; without it the selected one is hidden and the others shown. A panel name put in
// nameDefault before a scene load makes the next scene's lists open on that panel (the wish is
// consumed when the first list starts).
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/run_state.h"
#include "platform/core/statics.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

// When a list shows its default panel by itself.
enum class ShowUIDefault { Awake = 0, Start = 1, OnEnable = 2, None = 3 };

class SwitchUI : public engine::Component {
  ENGINE_COMPONENT(SwitchUI)
 public:
  static inline std::string nameDefault;
  // The scene's lists, collected by the first ShowScene and forgotten when any list goes.
  static inline std::vector<engine::Ref<SwitchUI>> sceneList;

  int idDefault = 0;
  ShowUIDefault showDefault = ShowUIDefault::Start;
  bool hideNotSelected = true;
  bool slideToFront = false;
  std::vector<engine::Ref<engine::GameObject>> list;
  std::vector<engine::Ref<engine::Button>> buttons;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  // -1 selects nothing: with hideNotSelected every panel is hidden.
  void Show(int id);
  // The first panel of that name; nothing changes when there is none.
  void Show(const std::string& name);
  // Nothing changes when the object is not one of the panels.
  void Show(const engine::GameObject* panel);
  void ShowDefault() { Show(idDefault); }
  void HideAll() { Show(-1); }
  void SetDefault(const engine::GameObject* panel);
  void SetDefault(const std::string& name);
  // The panel the next scene's lists open with.
  void SetDefaultScene(const std::string& name) { nameDefault = name; }
  // Every list of the scene that holds the object shows it.
  static void ShowScene(const engine::GameObject* panel);

  // The panel last selected (-1: none yet, or HideAll).
  int selected() const { return run_->selected; }

  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics();
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  int IndexOf(const engine::GameObject* panel) const;
  int IndexOf(const std::string& name, bool last) const;
  struct Run {
    int selected = -1;
  };
  engine::RunState<Run> run_;
};

}  // namespace game
