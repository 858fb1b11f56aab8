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

namespace engine {

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void SetTestMode(bool on) = 0;
  virtual void DisableNetwork(std::string_view network) = 0;
  virtual void SkipLocationPermission() = 0;
  // `consent` is the player's answer to the consent screen: personalised ads only when true.
  virtual void Initialize(std::string_view appKey, int adType, bool consent) = 0;
  virtual void Show(int adType) = 0;
  virtual void Hide(int adType) = 0;
  virtual bool IsLoaded(int adType) = 0;
};

// Logs every call; nothing is ever loaded.
class DesktopAds : public AdsSdk {
 public:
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
