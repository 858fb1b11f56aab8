// ScriptedHost: a host SDK for tests that plays the phone's host application. It reports itself
// available (or not, to test the off-phone path), answers the getters from a script, records every
// call, and can talk back to the game later, from any thread, through the engine's MainThreadQueue
// — the way a real host's callback arrives.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/host_sdk.h"
#include "platform/host/main_thread_queue.h"

namespace engine {

class ScriptedHost : public HostSdk {
 public:
  struct CallRecord {
    std::string method;
    std::vector<HostArg> args;
  };

  // `queue` is the engine's queue that SendToGame posts to; it must outlive this host's callers.
  explicit ScriptedHost(MainThreadQueue& queue, bool available = true) : queue_(&queue), available_(available) {}

  bool IsAvailable() const override { return available_; }
  void Call(std::string_view method, const std::vector<HostArg>& args) override;
  bool CallBool(std::string_view method) override;
  int CallInt(std::string_view method) override;
  std::string CallString(std::string_view method) override;

  // Answers of the getters by method name; a method without an answer returns false / 0 / "".
  void SetAnswer(const std::string& method, bool value) { bools_[method] = value; }
  void SetAnswer(const std::string& method, int value) { ints_[method] = value; }
  void SetAnswer(const std::string& method, std::string value) { strings_[method] = std::move(value); }

  std::vector<CallRecord> calls() const;
  int CountCalls(std::string_view method) const;
  void ClearCalls();

  // The host reports to the game: the named method of the named object runs on the main thread
  // during the next frame. Safe from any thread.
  void SendToGame(std::string objectName, std::string method, std::string arg = {});

 private:
  void Record(std::string_view method, std::vector<HostArg> args);
  MainThreadQueue* queue_;
  bool available_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, std::string, std::less<>> strings_;
  mutable std::mutex mutex_;
  std::vector<CallRecord> calls_;
};

}  // namespace engine
