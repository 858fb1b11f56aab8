// BannerAdmosa: shows a scene's ads through the ads SDK, a banner or an interstitial, on a timer
// (the first show `firstTimeShow` seconds into the game clock, then every `intervalShow` seconds),
// once at the scene's start, or when one of its buttons is pressed. The SDK is initialised again
// every `stepRequest` shows, counted across scenes, and with personalised ads only when the player
// consented on the consent screen.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/run_state.h"
#include "platform/core/statics.h"
#include "platform/host/ads_sdk.h"

namespace engine {
class Button;
}

namespace game {

enum class TypeBanner {
  Banner = 0,
  BannerTop = 1,
  BannerBottom = 2,
  Interstitial = 3,
  NonSkippableVideo = 4,
  RewardedVideo = 5
};

class BannerAdmosa : public engine::Component, public engine::InterstitialListener {
  ENGINE_COMPONENT(BannerAdmosa)
 public:
  // Shows left before the SDK is initialised again (0: at the next request).
  static inline int stepsLeftRequest = 0;
  // Game clock of the last show in this process; 0 while nothing has been shown.
  static inline int markTimeShow = 0;

  TypeBanner type = TypeBanner::Banner;
  std::string appKey;  // the app's public id with the ad network
  bool showStartScene = false;
  std::vector<std::string> disableNetwork;
  int firstTimeShow = 0;
  int intervalShow = 60;
  int stepRequest = 2;
  std::vector<engine::Ref<engine::Button>> buttonShow;
  bool hideOnDestroy = false;
  bool testMode = false;

  void Start() override;
  void OnDestroy() override;

  // Show(intervalShow).
  void Show();
  void Show(int interval);
  void RequestBanner();

  void onInterstitialLoaded(bool isPrecache) override;
  void onInterstitialFailedToLoad() override;
  void onInterstitialShown() override;
  void onInterstitialClosed() override;
  void onInterstitialClicked() override;
  void onInterstitialExpired() override;

  // The SDK's code for a kind of ad.
  static int SdkCode(TypeBanner type);

  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics();
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  struct Run {
    int adType = 0;  // the SDK's code for `type`, 0 until first needed
    bool setUp = false;
    std::vector<engine::Ref<engine::Button>> bound;
  };
  void ShowNow(int now);
  void Schedule(float seconds, int interval);
  int AdType();
  engine::RunState<Run> run_;
};

}  // namespace game
