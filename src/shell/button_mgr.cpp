/*
 * Decides at start whether a publisher button is visible and routes its tap to the host bridge.
 * Start asks the live Constant for the channel, lets ShownOn judge it and, for AGE, loads the
 * picture that AgePicture names. OnTap maps the button's kind to a bridge call and ignores the
 * kinds it has no case for; the reward and language actions are separate methods, clickReward and
 * changeLang, registered by name.
 */
#include "shell/button_mgr.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/constant.h"
#include "shell/localization.h"
#include "shell/shell_art.h"

namespace game {

void ButtonMgr::DeclareMethods(engine::MethodTable& m) {
  m.Add("changeLang", &ButtonMgr::changeLang);
  m.Add("clickReward", &ButtonMgr::clickReward);
  m.Add("OnTap", &ButtonMgr::OnTap);
}

bool ButtonMgr::ShownOn(BTN kind, const std::string& channel, bool reward) {
  switch (kind) {
    case BTN::REWARD:
      return reward;
    case BTN::MOREGAME:
      return channel == "oppo";
    case BTN::YINSI:
      return channel != "none" && channel != "overseas";
    case BTN::KEFU:
      return channel == "oppo" || channel == "vivo" || channel == "hwedu";
    case BTN::EXIT:
      return true;
    case BTN::AGE:
      return channel != "overseas";
    case BTN::LANG:
      return channel == "hw";
    case BTN::INSTALL:
    case BTN::NATIVEICON:
      return false;
  }
  return false;
}

// The age is a number from the host: only a plain small age names a picture, so the path stays a
// file name of its own folder whatever the host answers.
std::string ButtonMgr::AgePicture(int age) {
  if (age < 0 || age > 99) return {};
  return "art/My/Textrues/" + std::to_string(age) + ".png";
}

void ButtonMgr::Awake() { btn = GetComponent<engine::Button>(); }

void ButtonMgr::Start() {
  // Added before the object may be hidden, under the same name that DeclareMethods registers; keep
  // the two equal when renaming.
  if (engine::Button* b = btn.Get()) b->onClick.AddPersistent(this, "OnTap");
  Constant* bridge = Constant::Live();
  const std::string channel = bridge ? bridge->getChannel() : std::string("none");
  // The && chain asks the host about a reward only for a REWARD button. With no live bridge the
  // channel is "none", so only EXIT and AGE can show.
  const bool reward = name == BTN::REWARD && bridge && bridge->getReward();
  gameObject()->SetActive(false);
  if (!ShownOn(name, channel, reward)) return;
  gameObject()->SetActive(true);
  if (name == BTN::AGE) {
    const int age = bridge ? bridge->getAge() : 18;
    std::string path = AgePicture(age);
    engine::Image* img = GetComponent<engine::Image>();
    if (path.empty()) engine::Log::Warning("ButtonMgr: no age picture for " + std::to_string(age));
    if (img) img->sprite = ShellSprite(path);
  }
}

void ButtonMgr::OnTap() {
  Constant* bridge = Constant::Live();
  if (!bridge) return;
  switch (name) {
    case BTN::MOREGAME:
      bridge->moreGame();
      break;
    case BTN::YINSI:
      bridge->clickYS();
      break;
    case BTN::KEFU:
      bridge->clickKF();
      break;
    case BTN::EXIT:
      bridge->exit();
      break;
    default:
      break;
  }
}

void ToggleLanguage() {
  const std::string next = engine::Prefs::GetString("lang") == "zh" ? "en" : "zh";
  engine::Prefs::SetString("lang", next);
  LocalizationManager::GetInstance().setLang(next);
}

void ButtonMgr::clickReward() {
  // Without a reachable host, openVideo runs this callback at once, before it returns.
  if (Constant* c = Constant::Live()) c->openVideo([] { engine::Log::Info("激励回调成功"); });
}

}  // namespace game
