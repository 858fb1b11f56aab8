/*
 * Decides when an ad may be shown and when the SDK is initialised. Show(int) first runs
 * RequestBanner, then works out the seconds left and takes one of three paths: a single try at
 * scene start, a try per button press, or a timer that calls Show again by name. ShowNow moves the
 * two static values, the time of the last show and the count of shows left, so the pacing carries
 * over from one scene's component to the next.
 */
#include "online/banner_admosa.h"

#include "online/gdpr.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"

namespace game {

namespace {
using ShowNoArgs = void (BannerAdmosa::*)();
using ShowWithInterval = void (BannerAdmosa::*)(int);
}  // namespace

void BannerAdmosa::DeclareMethods(engine::MethodTable& m) {
  // The cast picks the overload with the interval, the one Schedule invokes by name with its
  // argument.
  m.Add("Show", static_cast<ShowWithInterval>(&BannerAdmosa::Show));
}

void BannerAdmosa::ResetStatics() {
  stepsLeftRequest = 0;
  markTimeShow = 0;
}

int BannerAdmosa::SdkCode(TypeBanner type) {
  switch (type) {
    case TypeBanner::Banner:
      return engine::AdCode::kBanner;
    case TypeBanner::BannerTop:
      return engine::AdCode::kBannerTop;
    case TypeBanner::BannerBottom:
      return engine::AdCode::kBannerBottom;
    case TypeBanner::Interstitial:
      return engine::AdCode::kInterstitial;
    case TypeBanner::NonSkippableVideo:
      return engine::AdCode::kNonSkippableVideo;
    case TypeBanner::RewardedVideo:
      return engine::AdCode::kRewardedVideo;
  }
  return engine::AdCode::kBanner;
}

int BannerAdmosa::AdType() {
  // Worked out once and kept, so changing type after the first use has no effect.
  if (run_->adType == 0) run_->adType = SdkCode(type);
  return run_->adType;
}

void BannerAdmosa::Start() {
  Show(intervalShow);
  for (auto& ref : buttonShow)
    if (engine::Button* b = ref.Get()) {
      b->onClick.AddListener(this, static_cast<ShowNoArgs>(&BannerAdmosa::Show));
      // Remembered so that OnDestroy unbinds exactly these buttons, even if buttonShow changes
      // meanwhile.
      run_->bound.push_back(ref);
    }
}

void BannerAdmosa::OnDestroy() {
  if (hideOnDestroy) engine::Ads::Sdk().Hide(AdType());
  for (auto& ref : run_->bound)
    if (engine::Button* b = ref.Get()) b->onClick.RemoveListener(this, static_cast<ShowNoArgs>(&BannerAdmosa::Show));
  run_->bound.clear();
  CancelInvoke();
}

void BannerAdmosa::RequestBanner() {
  engine::AdsSdk& sdk = engine::Ads::Sdk();
  if (!run_->setUp) {
    run_->setUp = true;
    sdk.SetInterstitialCallbacks(engine::Ref<engine::Component>(this));
    sdk.SetTestMode(testMode);
  }
  // With stepRequest 2 the first request initialises and sets the count to 2; two shows bring it
  // to 0, and the next request initialises again.
  if (stepsLeftRequest > 0) return;
  for (const std::string& network : disableNetwork) sdk.DisableNetwork(network);
  sdk.SkipLocationPermission();
  // Personalised ads only with the player's own yes; no answer is a no.
  sdk.Initialize(appKey, AdType(), GDPR::ConsentGiven());
  sdk.Hide(AdType());
  engine::Log::Info("BannerAdmosa.Request:" + std::to_string(stepsLeftRequest));
  stepsLeftRequest = stepRequest;
}

void BannerAdmosa::Show() { Show(intervalShow); }

void BannerAdmosa::Show(int interval) {
  RequestBanner();
  // Drops a pending timer call, so a direct call does not leave two timers running.
  CancelInvoke("Show");
  const int now = static_cast<int>(engine::Time::GameClock());
  // Example: last show at 100, interval 60, now 130 gives 100 + 60 - 130 = 30 seconds to wait.
  const int remaining = markTimeShow == 0 ? firstTimeShow - now : markTimeShow + interval - now;
  engine::AdsSdk& sdk = engine::Ads::Sdk();
  if (showStartScene) {
    if (remaining < 1 && sdk.IsLoaded(AdType())) {
      ShowNow(now);
      engine::Log::Info("BannerAdmosa.Show(): IsLoaded");
    }
    return;
  }
  if (!buttonShow.empty()) {
    if (remaining <= 0 && sdk.IsLoaded(AdType())) {
      ShowNow(now);
      engine::Log::Info("BannerAdmosa.Show: buttonShow");
    }
    return;
  }
  if (remaining >= 1) {
    Schedule(static_cast<float>(remaining), interval);
    engine::Log::Info("BannerAdmosa.Show: " + std::to_string(remaining) + " sec.");
  } else if (sdk.IsLoaded(AdType())) {
    ShowNow(now);
    Schedule(static_cast<float>(interval), interval);
    engine::Log::Info("BannerAdmosa.Show: IsLoaded");
  } else {
    // Due but not loaded: look again in 5 seconds.
    Schedule(5, interval);
    engine::Log::Info("BannerAdmosa.Show: 5 sec.");
  }
}

void BannerAdmosa::ShowNow(int now) {
  engine::Ads::Sdk().Show(AdType());
  markTimeShow = now;
  --stepsLeftRequest;
}

void BannerAdmosa::Schedule(float seconds, int interval) {
  // Delays are game-clock seconds, so they stretch with the time scale. While time stands still the
  // call waits for it to run again instead of coming back every frame.
  const float scale = engine::Time::timeScale();
  // 30 seconds at scale 0.5 are passed as 15; at scale 0 they are passed as 30.
  Invoke("Show", seconds * (scale > 0 ? scale : 1.0f), interval);
}

void BannerAdmosa::onInterstitialLoaded(bool) { engine::Log::Info("BannerAdmosa.Interstitial loaded"); }
void BannerAdmosa::onInterstitialFailedToLoad() { engine::Log::Info("BannerAdmosa:Interstitial failed"); }
void BannerAdmosa::onInterstitialShown() { engine::Log::Info("BannerAdmosa:Interstitial opened"); }
void BannerAdmosa::onInterstitialClosed() {
  // Initialises again here if the shows so far have used up the count.
  RequestBanner();
  engine::Log::Info("BannerAdmosa:Interstitial closed");
}
void BannerAdmosa::onInterstitialClicked() { engine::Log::Info("BannerAdmosa:Interstitial clicked"); }
void BannerAdmosa::onInterstitialExpired() { engine::Log::Info("BannerAdmosa:Interstitial expired"); }

}  // namespace game
