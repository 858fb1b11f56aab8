// ScreenMenu: one screen of a menu. Screens of the same group under one canvas replace each other:
// showing one hides the others and remembers the screen it replaced, so a back button can return
// to it. A screen name set in screenNameDefault before a scene load picks the screen the next
// Show opens instead (the wish is consumed by that Show).
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/run_state.h"
#include "platform/core/statics.h"

namespace engine {
class Button;
}

namespace game {

class ScreenMenu : public engine::Component {
  ENGINE_COMPONENT(ScreenMenu)
 public:
  static inline std::string screenNameDefault;
  static inline std::vector<engine::Ref<ScreenMenu>> screenList;
  static inline engine::Ref<ScreenMenu> screenLast;

  int SettingNum = 0;
  std::string group;
  engine::Ref<engine::Button> buttonShow;
  std::vector<engine::Ref<engine::Button>> buttonsBack;

  // A copy takes the settings, not the run-time links (the default copy, with those in a RunState).

  void Start() override;
  void OnDestroy() override;

  // Binds the buttons once.
  void StartScreen();
  void Show();
  void CloseBack();
  void Close();
  ScreenMenu* screenBack() const { return run_->screenBack.Get(); }

  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics();
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  struct Run {
    engine::Ref<ScreenMenu> screenBack;
    bool started = false;
  };
  engine::RunState<Run> run_;
};

}  // namespace game
