/*
 * Keeps one process-wide list of reset functions, filled by StaticReset constructors without
 * duplicates and run by ResetAllStatics.
 */
#include "platform/core/statics.h"

#include <algorithm>
#include <vector>

#include "platform/core/guard.h"

namespace engine {

namespace {
std::vector<void (*)()>& Resets() {
  // Built on first use, so constructors that run during static initialisation of other files find
  // the list ready.
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

StaticReset::StaticReset(void (*reset)()) {
  auto& r = Resets();
  if (reset && std::find(r.begin(), r.end(), reset) == r.end()) r.push_back(reset);
}

void ResetAllStatics() {
  // Walks a copy, so a reset that registers another cannot invalidate the loop.
  for (auto* reset : std::vector<void (*)()>(Resets())) Guarded("StaticReset", "reset", reset);
}

int RegisteredStaticResets() { return static_cast<int>(Resets().size()); }

}  // namespace engine
