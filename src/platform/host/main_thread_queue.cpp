/*
 * Collects calls under a lock and runs them in batches on the thread that drains.
 */
#include "platform/host/main_thread_queue.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> call) {
  if (!call) return;
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    // The swap keeps the lock short: a call that posts again would otherwise block on the mutex
    // its own thread holds.
    std::lock_guard lock(mutex_);
    batch.swap(calls_);
  }
  for (auto& call : batch) {
    try {
      call();
    } catch (const std::exception& e) {
      Log::Error(std::string("MainThreadQueue: a posted call failed: ") + e.what());
    } catch (...) {
      Log::Error("MainThreadQueue: a posted call failed");
    }
  }
}

size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return calls_.size();
}

}  // namespace engine
