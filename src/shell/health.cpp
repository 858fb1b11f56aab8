/*
 * Runs the start-up notice and moves on to NextScene. Start picks one of two paths from the
 * channel: load the next scene at once, or show the notice and let a delayed DownHealth load it.
 * Both paths end by setting the language.
 */
#include "shell/health.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "shell/constant.h"
#include "shell/localization.h"
#include "shell/shell_settings.h"

namespace game {

void Health::Initialize() {
  if (engine::SceneManager::GetActiveSceneName() != kSceneName) engine::SceneManager::LoadScene(kSceneName);
}

void Health::Start() {
  Constant* bridge = Constant::Live();
  // Without a live bridge, and in test mode, the channel is "none", which takes the path without a
  // notice.
  const std::string channel = bridge ? bridge->getChannel() : std::string("none");
  engine::GameObject* notice = health.Get();
  if (channel == "none" || channel == "overseas" || channel == "hwedu") {
    if (notice) notice->SetActive(false);
    DownHealth();
  } else {
    if (notice) {
      notice->SetActive(true);
      engine::Transform* agency = notice->transform()->Find("Agency");
      engine::Text* text = agency ? agency->gameObject()->GetComponent<engine::Text>() : nullptr;
      if (text) text->text = "著作权人：" + (bridge ? bridge->getRuanZhu() : ShellSettings::Get().holderName);
    }
    // The delayed call goes by name, so the text must match the one registered in DeclareMethods.
    Invoke("DownHealth", kNoticeSeconds);
  }
  LocalizationManager::GetInstance().setLang(LocalizationManager::DefaultLanguageFor(channel));
}

void Health::DownHealth() {
  engine::Log::Info("Health: next scene " + NextScene);
  engine::SceneManager::LoadScene(NextScene);
}

}  // namespace game
