// ScriptedAds: an ads SDK for tests. It records every call as one line ("initialize(key, 3, true)")
// and answers IsLoaded from a script.
#pragma once

#include <string>
#include <vector>

#include "platform/host/ads_sdk.h"

namespace engine {

class ScriptedAds : public AdsSdk {
 public:
  void SetTestMode(bool on) override;
  void DisableNetwork(std::string_view network) override;
  void SkipLocationPermission() override;
  void Initialize(std::string_view appKey, int adType, bool consent) override;
  void Show(int adType) override;
  void Hide(int adType) override;
  bool IsLoaded(int adType) override;

  bool loaded = false;
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  std::vector<std::string> calls_;
};

}  // namespace engine
