// StandInHost: plays the phone's host application on the desktop, so the game's host paths (the
// channel's buttons and language, rewarded videos) can be played off the phone. It answers the
// getters from the shell settings (channel, holder name) and with fixed values (videos available,
// age 12), shows toasts as log lines, and "plays" a rewarded video by reporting it watched to the
// reward receiver kVideoFrames frames later through the engine's main-thread queue: the same
// asynchronous path a real host's report takes.
#pragma once

#include "platform/host/host_sdk.h"

namespace engine {
class MainThreadQueue;
}

namespace game {

class StandInHost : public engine::HostSdk {
 public:
  static constexpr int kVideoFrames = 30;
  static constexpr int kAge = 12;

  explicit StandInHost(engine::MainThreadQueue& queue) : queue_(&queue) {}

  bool IsAvailable() const override { return true; }
  void Call(std::string_view method, const std::vector<engine::HostArg>& args) override;
  bool CallBool(std::string_view method) override;
  int CallInt(std::string_view method) override;
  std::string CallString(std::string_view method) override;

  // Installs a stand-in on the current engine unless a host that is reachable is there already.
  static void InstallIfDesktop();

 private:
  // Holds only the queue, never the host: a host replaced meanwhile leaves nothing dangling.
  static void ReportAfter(engine::MainThreadQueue* queue, int frames);
  engine::MainThreadQueue* queue_;
};

}  // namespace game
