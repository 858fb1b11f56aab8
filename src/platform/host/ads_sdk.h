// AdsSdk: the advertising SDK the zombie mode shows banners and interstitials through. On the
// phone a platform layer installs the real one; off the phone the engine holds DesktopAds, which
// only logs each call (no ad is ever loaded), and tests install a ScriptedAds.
//
// The process has one, reached through Ads::Sdk() and replaced with Ads::Install() (the SDK is a
// platform service, like the ads of a phone app: it outlives scenes and engines).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

// The SDK's codes for the kinds of ad, as Initialize, Show, Hide and IsLoaded take them.
namespace AdCode {
inline constexpr int kBanner = 1;
inline constexpr int kBannerTop = 2;
inline constexpr int kBannerBottom = 4;
inline constexpr int kInterstitial = 8;
inline constexpr int kNonSkippableVideo = 16;
inline constexpr int kRewardedVideo = 32;
}  // namespace AdCode

// What the SDK reports about interstitials, on the main thread.
class InterstitialListener {
 public:
  virtual ~InterstitialListener() = default;
  virtual void onInterstitialLoaded(bool isPrecache) = 0;
  virtual void onInterstitialFailedToLoad() = 0;
  virtual void onInterstitialShown() = 0;
  virtual void onInterstitialClosed() = 0;
  virtual void onInterstitialClicked() = 0;
  virtual void onInterstitialExpired() = 0;
};

enum class InterstitialEvent { Loaded, FailedToLoad, Shown, Closed, Clicked, Expired };

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  // Interstitial events go to this component (when it is an InterstitialListener) until another
  // one is set; once it is destroyed they go nowhere.
  virtual void SetInterstitialCallbacks(Ref<Component> listener) { interstitialListener_ = listener; }
  virtual void SetTestMode(bool on) = 0;
  virtual void DisableNetwork(std::string_view network) = 0;
  virtual void SkipLocationPermission() = 0;
  // `consent` is the player's answer to the consent screen: personalised ads only when true.
  virtual void Initialize(std::string_view appKey, int adType, bool consent) = 0;
  virtual void Show(int adType) = 0;
  virtual void Hide(int adType) = 0;
  virtual bool IsLoaded(int adType) = 0;

 protected:
  // Tells the listener; an exception it throws is logged and goes no further.
  void NotifyInterstitial(InterstitialEvent event, bool isPrecache = false);

 private:
  Ref<Component> interstitialListener_;
};

// Logs every call; nothing is ever loaded, so no interstitial event ever comes.
class DesktopAds : public AdsSdk {
 public:
  void SetInterstitialCallbacks(Ref<Component> listener) override;
  void SetTestMode(bool on) override;
  void DisableNetwork(std::string_view network) override;
  void SkipLocationPermission() override;
  void Initialize(std::string_view appKey, int adType, bool consent) override;
  void Show(int adType) override;
  void Hide(int adType) override;
  bool IsLoaded(int adType) override;
};

namespace Ads {
// The process's ads SDK (the desktop stand-in until another is installed).
AdsSdk& Sdk();
// Replaces the ads SDK; null puts the desktop stand-in back. Main thread only.
void Install(std::unique_ptr<AdsSdk> sdk);
}  // namespace Ads

}  // namespace engine
