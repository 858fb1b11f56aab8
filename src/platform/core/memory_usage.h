// MemoryUsage: the process's resident memory as the system counts it (peak and current, in kB),
// for long runs that must show their memory stays flat. Read from /proc/self/status; where that
// does not exist the read fails and nothing is logged.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct MemoryUsage {
  int64_t peakKb = 0;     // the highest resident size so far (VmHWM)
  int64_t currentKb = 0;  // the resident size now (VmRSS)
};

std::optional<MemoryUsage> ReadMemoryUsage();
// Parses the text of /proc/self/status; nothing when either line is missing or malformed.
std::optional<MemoryUsage> ParseMemoryStatus(std::string_view status);
// Logs "Memory at frame N: peak P kB, current C kB".
void LogMemoryUsage(int64_t frame);

}  // namespace engine
