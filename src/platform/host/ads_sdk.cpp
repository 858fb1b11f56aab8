/*
 * Delivers interstitial events to the registered component, implements the desktop SDK as log
 * lines, and holds the one SDK of the process. Callers reach that SDK through Ads::Sdk(), and
 * Ads::Install() swaps it. An implementation reports events through NotifyInterstitial, which
 * looks the listener up anew for each event.
 */
#include "platform/host/ads_sdk.h"

#include "platform/core/guard.h"
#include "platform/core/log.h"

namespace engine {

namespace {
void Say(const std::string& line) { Log::Info("Ads: " + line); }
std::string Flag(bool b) { return b ? "true" : "false"; }
}  // namespace

void AdsSdk::NotifyInterstitial(InterstitialEvent event, bool isPrecache) {
  // The cast gives null both when no component is held and when the component is not an
  // InterstitialListener; either way the event is dropped.
  auto* listener = dynamic_cast<InterstitialListener*>(interstitialListener_.Get());
  if (!listener) return;
  Guarded(interstitialListener_->TypeName(), "interstitial callback", [&] {
    switch (event) {
      case InterstitialEvent::Loaded:
        // Only this event passes isPrecache on; the others ignore it.
        listener->onInterstitialLoaded(isPrecache);
        break;
      case InterstitialEvent::FailedToLoad:
        listener->onInterstitialFailedToLoad();
        break;
      case InterstitialEvent::Shown:
        listener->onInterstitialShown();
        break;
      case InterstitialEvent::Closed:
        listener->onInterstitialClosed();
        break;
      case InterstitialEvent::Clicked:
        listener->onInterstitialClicked();
        break;
      case InterstitialEvent::Expired:
        listener->onInterstitialExpired();
        break;
    }
  });
}

void DesktopAds::SetInterstitialCallbacks(Ref<Component> listener) {
  Say(std::string("setInterstitialCallbacks(") + (listener ? listener->TypeName() : "none") + ")");
  // The base class stores the listener, so an override that only logged would lose it.
  AdsSdk::SetInterstitialCallbacks(listener);
}
void DesktopAds::SetTestMode(bool on) { Say("setTesting(" + Flag(on) + ")"); }
void DesktopAds::DisableNetwork(std::string_view network) { Say("disableNetwork(" + std::string(network) + ")"); }
void DesktopAds::SkipLocationPermission() { Say("disableLocationPermissionCheck()"); }
void DesktopAds::Initialize(std::string_view appKey, int adType, bool consent) {
  // The app key is the app's public id with the ad network, not a secret.
  Say("initialize(" + std::string(appKey) + ", " + std::to_string(adType) + ", consent " + Flag(consent) + ")");
}
void DesktopAds::Show(int adType) { Say("show(" + std::to_string(adType) + ")"); }
void DesktopAds::Hide(int adType) { Say("hide(" + std::to_string(adType) + ")"); }
bool DesktopAds::IsLoaded(int adType) {
  Say("isLoaded(" + std::to_string(adType) + ") = false");
  return false;
}

namespace Ads {
namespace {
std::unique_ptr<AdsSdk>& Current() {
  // Created on first use, so Sdk() has an object to dereference even if nothing was installed.
  static std::unique_ptr<AdsSdk> sdk = std::make_unique<DesktopAds>();
  return sdk;
}
}  // namespace
AdsSdk& Sdk() { return *Current(); }
// Null is replaced by a new DesktopAds because Sdk() dereferences without a check. The previous
// SDK is destroyed here, so references obtained earlier from Sdk() must not be kept across this
// call.
void Install(std::unique_ptr<AdsSdk> sdk) { Current() = sdk ? std::move(sdk) : std::make_unique<DesktopAds>(); }
}  // namespace Ads

}  // namespace engine
