// DesktopHost: the host SDK stand-in off the phone. No host application exists, so it reports
// itself unavailable; a call that reaches it anyway is logged and answered with an empty value.
#pragma once

#include "platform/host/host_sdk.h"

namespace engine {

class DesktopHost : public HostSdk {
 public:
  bool IsAvailable() const override { return false; }
  void Call(std::string_view method, const std::vector<HostArg>& args) override;
  bool CallBool(std::string_view method) override;
  int CallInt(std::string_view method) override;
  std::string CallString(std::string_view method) override;
};

}  // namespace engine
