// MainThreadQueue: work handed to the game from other threads (the host SDK's callbacks, for
// example) runs on the main thread at the start of the next frame. Post may be called from any
// thread; the queue belongs to one engine and is drained in its input phase.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/module.h"

namespace engine {

class MainThreadQueue : public Module {
 public:
  ModuleOrder Order() const override { return ModuleOrder::MainThreadQueue; }
  void OnBeginFrame() override { Drain(); }

  // Thread-safe. The call runs on the main thread during a later frame, in posting order.
  void Post(std::function<void()> call);
  // Runs everything posted so far (work posted while draining waits for the next frame).
  void Drain();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> calls_;
};

}  // namespace engine
