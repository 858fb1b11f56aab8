/*
 * Logs the name of each method called and returns an empty result, so callers can run without a
 * host application.
 */
#include "platform/host/desktop_host.h"

#include <string>

#include "platform/core/log.h"

namespace engine {

namespace {
void LogCall(std::string_view method) { Log::Info("host (desktop): " + std::string(method) + " has no host"); }
}  // namespace

// The arguments are dropped; only the method name reaches the log.
void DesktopHost::Call(std::string_view method, const std::vector<HostArg>&) { LogCall(method); }
bool DesktopHost::CallBool(std::string_view method) {
  LogCall(method);
  return false;
}
int DesktopHost::CallInt(std::string_view method) {
  LogCall(method);
  return 0;
}
std::string DesktopHost::CallString(std::string_view method) {
  LogCall(method);
  return {};
}

}  // namespace engine
