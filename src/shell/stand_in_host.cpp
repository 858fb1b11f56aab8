/*
 * Answers the game's host calls when no real host is available. InstallIfDesktop puts the object
 * in place, and the Call methods then choose a reply by comparing the method name; an unknown name
 * gets a log line, false, 0 or an empty string. Only openVideo has a delayed effect: ReportAfter
 * counts down through the main-thread queue and then sends RewardSuccess to the configured node.
 */
#include "shell/stand_in_host.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/host/main_thread_queue.h"
#include "shell/shell_settings.h"

namespace game {

void StandInHost::Call(std::string_view method, const std::vector<engine::HostArg>& args) {
  std::string m(method);
  if (m == "openVideo") {
    engine::Log::Info("host (stand-in): video playing");
    ReportAfter(queue_, kVideoFrames);
  } else if (m == "showTip" && !args.empty() && std::holds_alternative<std::string>(args[0])) {
    // The emptiness and type tests come first because std::get throws on another type; a showTip
    // that fails them is only logged by name below.
    engine::Log::Info("host (stand-in): toast " + std::get<std::string>(args[0]));
  } else if (m == "exit") {
    if (engine::Engine* e = engine::Engine::Current()) e->RequestQuit();
  } else {
    engine::Log::Info("host (stand-in): " + m);
  }
}

bool StandInHost::CallBool(std::string_view method) { return method == "getReward"; }

int StandInHost::CallInt(std::string_view method) { return method == "getAge" ? kAge : 0; }

std::string StandInHost::CallString(std::string_view method) {
  if (method == "getChannel") return ShellSettings::Get().channel.empty() ? "none" : ShellSettings::Get().channel;
  if (method == "getRuanZhu") return ShellSettings::Get().holderName;
  return {};
}

// Each hop re-posts itself: work posted while the queue drains waits for the next frame, so the
// report arrives `frames` frames later whatever the frame time.
void StandInHost::ReportAfter(engine::MainThreadQueue* queue, int frames) {
  if (frames <= 0) {
    engine::Log::Info("host (stand-in): video watched");
    engine::DeliverHostMessage(ShellSettings::Get().rewardNodeObject, "RewardSuccess");
    return;
  }
  // Starting from 30, this posts 30 times, passing 29 down to 0, and the call with 0 delivers the
  // report.
  queue->Post([queue, frames] { ReportAfter(queue, frames - 1); });
}

void StandInHost::InstallIfDesktop() {
  engine::Engine* e = engine::Engine::Current();
  if (!e || engine::Host::Sdk().IsAvailable()) return;
  engine::Host::Install(std::make_unique<StandInHost>(e->GetModule<engine::MainThreadQueue>()));
}

}  // namespace game
