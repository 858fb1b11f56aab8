/*
 * Plays the host by logging each call and answering from maps filled beforehand. The mutex guards
 * the call log alone, so set the answers before other threads start asking.
 */
#include "platform/host/scripted_host.h"

#include <algorithm>

namespace engine {

namespace {
// Looks up by string_view without building a string, which the maps' std::less<> allows.
template <class Map, class T>
T Answer(const Map& map, std::string_view method, T fallback) {
  auto it = map.find(method);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

void ScriptedHost::Record(std::string_view method, std::vector<HostArg> args) {
  std::lock_guard lock(mutex_);
  calls_.push_back({std::string(method), std::move(args)});
}

void ScriptedHost::Call(std::string_view method, const std::vector<HostArg>& args) { Record(method, args); }

bool ScriptedHost::CallBool(std::string_view method) {
  // Recorded before the lookup, so a method without an answer still counts.
  Record(method, {});
  return Answer(bools_, method, false);
}

int ScriptedHost::CallInt(std::string_view method) {
  Record(method, {});
  return Answer(ints_, method, 0);
}

std::string ScriptedHost::CallString(std::string_view method) {
  Record(method, {});
  return Answer(strings_, method, std::string());
}

// Returns a copy, so the caller can read it while other threads record.
std::vector<ScriptedHost::CallRecord> ScriptedHost::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

int ScriptedHost::CountCalls(std::string_view method) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const CallRecord& c) { return c.method == method; }));
}

void ScriptedHost::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

void ScriptedHost::SendToGame(std::string objectName, std::string method, std::string arg) {
  // The lambda owns its strings and does not capture this, so it can run after the host is gone.
  queue_->Post([objectName = std::move(objectName), method = std::move(method), arg = std::move(arg)] {
    DeliverHostMessage(objectName, method, arg);
  });
}

}  // namespace engine
