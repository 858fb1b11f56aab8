/*
 * Reads the process's own status text, picks the two resident sizes out of it and logs them.
 * Parsing takes plain text and does not touch the file. A failure in reading or parsing gives an
 * empty optional, and LogMemoryUsage then writes nothing.
 */
#include "platform/core/memory_usage.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/log.h"

namespace engine {

namespace {
// The kB figure of a "Name:   1234 kB" line, or -1.
int64_t StatusField(std::string_view status, std::string_view name) {
  size_t at = 0;
  while (at < status.size()) {
    // On a last line without a newline, find returns npos, which is clamped to the end of the
    // text; the next step then ends the loop.
    const size_t end = std::min(status.find('\n', at), status.size());
    std::string_view line = status.substr(at, end - at);
    at = end + 1;
    // The colon must follow the name directly, so a longer field name that starts the same way is
    // skipped.
    if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':') continue;
    line.remove_prefix(name.size() + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    int64_t value = -1;
    auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (ec != std::errc() || value < 0) return -1;
    std::string_view unit(ptr, static_cast<size_t>(line.data() + line.size() - ptr));
    // What follows the digits must be exactly " kB": "VmRSS: 1234 kB" gives 1234, while a missing
    // or different unit gives -1.
    return unit == " kB" ? value : -1;
  }
  return -1;
}
}  // namespace

std::optional<MemoryUsage> ParseMemoryStatus(std::string_view status) {
  MemoryUsage usage{StatusField(status, "VmHWM"), StatusField(status, "VmRSS")};
  if (usage.peakKb < 0 || usage.currentKb < 0) return std::nullopt;
  return usage;
}

std::optional<MemoryUsage> ReadMemoryUsage() {
  std::ifstream in("/proc/self/status");
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return ParseMemoryStatus(text.str());
}

void LogMemoryUsage(int64_t frame) {
  const std::optional<MemoryUsage> usage = ReadMemoryUsage();
  if (!usage) return;
  Log::Info("Memory at frame " + std::to_string(frame) + ": peak " + std::to_string(usage->peakKb) + " kB, current " +
            std::to_string(usage->currentKb) + " kB");
}

}  // namespace engine
