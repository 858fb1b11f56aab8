// HostSdk: the platform SDK of the host application the game runs inside on a phone (rewarded
// videos, toasts, channel and rating queries). The game calls named methods on it; the host talks
// back by sending a named message to a named game object (see DeliverHostMessage), which the host
// hands to the main thread through the engine's MainThreadQueue.
//
// Each engine has one HostSdk, reached through Host::Sdk(): the desktop stand-in unless a test or a
// platform layer installs another with Host::Install().
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/module.h"

namespace engine {

// An argument of a host call.
using HostArg = std::variant<int, std::string>;

class HostSdk {
 public:
  virtual ~HostSdk() = default;
  // True when a host application is there to be called. Off the phone this is false and callers
  // answer from their own cached values.
  virtual bool IsAvailable() const = 0;
  virtual void Call(std::string_view method, const std::vector<HostArg>& args) = 0;
  virtual bool CallBool(std::string_view method) = 0;
  virtual int CallInt(std::string_view method) = 0;
  virtual std::string CallString(std::string_view method) = 0;
};

// Holds the engine's host SDK.
class HostModule : public Module {
 public:
  HostModule();
  ~HostModule() override;
  HostSdk& sdk() { return *sdk_; }
  void Install(std::unique_ptr<HostSdk> sdk);

 private:
  std::unique_ptr<HostSdk> sdk_;
};

namespace Host {
// The current engine's host SDK (a desktop stand-in when no engine exists).
HostSdk& Sdk();
// Replaces the current engine's host SDK; null puts the desktop stand-in back.
void Install(std::unique_ptr<HostSdk> sdk);
}  // namespace Host

// Calls the named method on every component of the named active object (the host's way to reach
// the game). Must run on the main thread. False, with a warning, when no such object or method exists.
bool DeliverHostMessage(std::string_view objectName, std::string_view method, const std::string& arg = {});

}  // namespace engine
