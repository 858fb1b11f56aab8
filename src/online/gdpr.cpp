/*
 * Asks for consent to personalised ads and stores the answer in two preferences. The yes and no
 * handlers both go through Answer, which saves, then swaps the main panel for the one that
 * matches. The static readers look at the preferences directly, so they need no instance of the
 * screen.
 */
#include "online/gdpr.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace game {

namespace {
// Starts with a space because Start puts the app name before it.
constexpr const char* kMainString =
    " personalizes your advertising experience using Admosa. Admosa and its partners may collect and process "
    "personal data such as device identifiers, location data, and other demographic and interest data to provide "
    "advertising experience tailored to you. By consenting to this improved ad experience, you'll see ads that "
    "Admosa and its partners believe are more relevant to you. Learn more. By agreeing, you confirm that you are "
    "over the age of 16 and would like a personalized ad experience.";

void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(on);
}
}  // namespace

void GDPR::DeclareMethods(engine::MethodTable& m) {
  m.Add("onYesClick", &GDPR::onYesClick);
  m.Add("onNoClick", &GDPR::onNoClick);
  m.Add("onPLClick", &GDPR::onPLClick);
  m.Add("onCloseClick", &GDPR::onCloseClick);
}

// A key that was never written reads as 0, so the question counts as open.
bool GDPR::Answered() { return engine::Prefs::GetInt(kAnsweredKey, 0) != 0; }
bool GDPR::ConsentGiven() { return engine::Prefs::GetInt(kConsentKey, 0) == 1; }

void GDPR::Start() {
  if (engine::Text* t = mainText.Get()) t->text = std::string("Admosa Demo") + kMainString;
}

void GDPR::Answer(bool consent) {
  engine::Prefs::SetInt(kAnsweredKey, 1);
  // A refusal is written as 0 rather than skipped, so it replaces an earlier yes.
  engine::Prefs::SetInt(kConsentKey, consent ? 1 : 0);
  // A failed write is only logged; the panels switch either way.
  if (!engine::Prefs::Flush()) engine::Log::Warning("GDPR: the answer could not be written yet");
  engine::Log::Info(std::string("GDPR: consent ") + (consent ? "given" : "refused"));
  SetActive(mainPanel, false);
  SetActive(consent ? yesPanel : noPanel, true);
}

void GDPR::onYesClick() { Answer(true); }
void GDPR::onNoClick() { Answer(false); }
void GDPR::onPLClick() {
  engine::Log::Info("GDPR: privacy policy " + privacyPolicyUrl + " (no browser on this platform)");
}
void GDPR::onCloseClick() { engine::SceneManager::LoadScene(kNextScene); }

}  // namespace game
