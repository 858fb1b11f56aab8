/*
 * Writes each SDK call into a list of text lines that a test can compare in order. No real ads SDK
 * is reached; apart from the listener, which goes on to the base class, calls leave nothing but
 * their line.
 */
#include "platform/host/scripted_ads.h"

namespace engine {

namespace {
std::string ConsentWord(bool b) { return b ? "true" : "false"; }
}  // namespace

void ScriptedAds::SetInterstitialCallbacks(Ref<Component> listener) {
  calls_.push_back(std::string("setInterstitialCallbacks(") + (listener ? listener->TypeName() : "none") + ")");
  AdsSdk::SetInterstitialCallbacks(listener);
}
void ScriptedAds::SetTestMode(bool on) { calls_.push_back("setTesting(" + ConsentWord(on) + ")"); }
void ScriptedAds::DisableNetwork(std::string_view network) {
  calls_.push_back("disableNetwork(" + std::string(network) + ")");
}
void ScriptedAds::SkipLocationPermission() { calls_.push_back("disableLocationPermissionCheck()"); }
void ScriptedAds::Initialize(std::string_view appKey, int adType, bool consent) {
  calls_.push_back("initialize(" + std::string(appKey) + ", " + std::to_string(adType) + ", " + ConsentWord(consent) +
                   ")");
}
void ScriptedAds::Show(int adType) { calls_.push_back("show(" + std::to_string(adType) + ")"); }
void ScriptedAds::Hide(int adType) { calls_.push_back("hide(" + std::to_string(adType) + ")"); }
// The query is recorded too, so it shows up among the expected calls. The answer is the same for
// every adType.
bool ScriptedAds::IsLoaded(int adType) {
  calls_.push_back("isLoaded(" + std::to_string(adType) + ")");
  return loaded;
}

}  // namespace engine
