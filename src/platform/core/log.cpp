/*
 * Sends each log line to stderr, unless that is quieted, and then to the registered sinks in order
 * of their ids. All functions share one state object, built on first use. LogCapture registers
 * itself as a sink when constructed, stores the lines it receives and unregisters when destroyed.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
  bool toStderr = true;
  int nextId = 1;
  std::map<int, Log::Sink> sinks;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (s.toStderr) {
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
  if (s.sinks.empty()) return;
  std::string line(text);
  // Since the loop runs over this copy, a sink removed by an earlier one is still called for the
  // current line.
  auto sinks = s.sinks;  // a sink may remove itself
  for (auto& [id, sink] : sinks) sink(level, line);
}
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }
void SetStderr(bool on) { State().toStderr = on; }
int AddSink(Sink sink) {
  int id = State().nextId++;
  State().sinks[id] = std::move(sink);
  return id;
}
void RemoveSink(int id) { State().sinks.erase(id); }
}  // namespace Log

LogCapture::LogCapture() {
  // The lambda holds this object's address, so the sink must not outlive it; the destructor
  // removes it by this id.
  id_ = Log::AddSink([this](LogLevel l, const std::string& t) { lines_.push_back({l, t}); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
