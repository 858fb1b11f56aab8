// ScriptedAds: an ads SDK for tests. It records every call as one line ("initialize(key, 8, true)"),
// answers IsLoaded from a script and delivers interstitial events when the test says so.
#pragma once

#include <string>
#include <vector>

#include "platform/host/ads_sdk.h"

namespace engine {

class ScriptedAds : public AdsSdk {
 public:
  void SetInterstitialCallbacks(Ref<Component> listener) override;
  void SetTestMode(bool on) override;
  void DisableNetwork(std::string_view network) override;
  void SkipLocationPermission() override;
  void Initialize(std::string_view appKey, int adType, bool consent) override;
  void Show(int adType) override;
  void Hide(int adType) override;
  bool IsLoaded(int adType) override;

  // What the SDK would report later, delivered now.
  void Deliver(InterstitialEvent event, bool isPrecache = false) { NotifyInterstitial(event, isPrecache); }
  void ClearCalls() { calls_.clear(); }

  bool loaded = false;
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  std::vector<std::string> calls_;
};

}  // namespace engine
