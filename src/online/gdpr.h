// GDPR: the zombie mode's one-time consent screen for personalised ads. Its answer is kept in the
// engine preferences ("result_gdpr" = 1 once answered, "result_gdpr_sdk" = 1 when consent was
// given); closing it goes on to the ads scene "AdmosaDemo". The entry scene asks Answered() to
// skip the screen later, and BannerAdmosa initialises the ads SDK with ConsentGiven().
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GDPR : public engine::Component {
  ENGINE_COMPONENT(GDPR)
 public:
  static constexpr const char* kAnsweredKey = "result_gdpr";
  static constexpr const char* kConsentKey = "result_gdpr_sdk";
  static constexpr const char* kNextScene = "AdmosaDemo";

  engine::Ref<engine::GameObject> mainPanel, yesPanel, noPanel;
  engine::Ref<engine::Text> mainText;
  // The ad network's privacy policy (a setting). The desktop has no browser to open it in.
  std::string privacyPolicyUrl = "https://example.com/privacy";

  static bool Answered();
  // Only an explicit yes counts; a missing or damaged answer is a no.
  static bool ConsentGiven();

  void Start() override;
  void onYesClick();
  void onNoClick();
  void onPLClick();
  void onCloseClick();

  static void DeclareMethods(engine::MethodTable& m);

 private:
  void Answer(bool consent);
};

}  // namespace game
