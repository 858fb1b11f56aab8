/*
 * Keeps one host SDK per engine and carries the host's messages to game objects. The stored SDK is
 * never null, as a desktop one fills any gap. Install destroys the previous SDK, so a reference
 * from Sdk() must not be kept across it.
 */
#include "platform/host/host_sdk.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/host/desktop_host.h"

namespace engine {

HostModule::HostModule() : sdk_(std::make_unique<DesktopHost>()) {}
HostModule::~HostModule() = default;

void HostModule::Install(std::unique_ptr<HostSdk> sdk) {
  sdk_ = sdk ? std::move(sdk) : std::make_unique<DesktopHost>();
}

namespace Host {
HostSdk& Sdk() {
  if (Engine* e = Engine::Current()) return e->GetModule<HostModule>().sdk();
  static DesktopHost fallback;
  return fallback;
}
void Install(std::unique_ptr<HostSdk> sdk) {
  // With no current engine, the SDK passed in is simply destroyed.
  if (Engine* e = Engine::Current()) e->GetModule<HostModule>().Install(std::move(sdk));
}
}  // namespace Host

bool DeliverHostMessage(std::string_view objectName, std::string_view method, const std::string& arg) {
  GameObject* go = GameObject::Find(objectName);
  if (!go) {
    Log::Warning("host message: no object named " + std::string(objectName));
    return false;
  }
  bool delivered = false;
  // Collect first: a call may add or remove components.
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components())
    if (!c->IsDestroyed() && c->Methods().Find(method) >= 0) targets.emplace_back(c.get());
  // Each Ref is read again here, since an earlier call may have destroyed a later target.
  for (auto& ref : targets)
    if (Component* c = ref.Get()) {
      // An empty string becomes an empty MethodArg, so the receiver sees no argument.
      c->CallMethod(method, arg.empty() ? MethodArg{} : MethodArg{arg});
      delivered = true;
    }
  if (!delivered) Log::Warning("host message: " + std::string(objectName) + " has no method " + std::string(method));
  return delivered;
}

}  // namespace engine
