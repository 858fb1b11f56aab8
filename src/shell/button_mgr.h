// ButtonMgr: a publisher button whose presence depends on the host's channel (REWARD only when a
// video can be offered, MOREGAME on "oppo", the privacy policy on every Chinese channel, ...). A tap
// calls the host operation of its kind; AGE shows the age-rating picture "art/My/Textrues/<age>.png"
// (every picture lives under the art root); LANG switches the language.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
}

namespace game {

// "zh" becomes "en", anything else (nothing stored too) "zh"; stored and applied at once.
void ToggleLanguage();

enum class BTN { REWARD, MOREGAME, YINSI, KEFU, EXIT, AGE, LANG, INSTALL, NATIVEICON };

class ButtonMgr : public engine::Component {
  ENGINE_COMPONENT(ButtonMgr)
 public:
  BTN name = BTN::EXIT;

  void Awake() override;
  void Start() override;
  void changeLang() { ToggleLanguage(); }
  void clickReward();

  // Whether a button of `kind` is shown on `channel` (`reward`: the host has a video to offer).
  static bool ShownOn(BTN kind, const std::string& channel, bool reward);
  // The resource path of the age picture, or "" for an age no picture can exist for.
  static std::string AgePicture(int age);

  static void DeclareMethods(engine::MethodTable& m);

 private:
  void OnTap();
  engine::Ref<engine::Button> btn;
};

}  // namespace game
