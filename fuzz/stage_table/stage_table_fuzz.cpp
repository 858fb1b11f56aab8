// Feeds arbitrary text to the sword mode's stage table parser. It must never fail: whatever it
// returns has at least one section with a block, and every size it kept is positive and finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "sword/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetStderr(false);
  const game::StageTable t = game::StageTable::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (t.sections.empty()) std::abort();
  for (const auto& s : t.sections) {
    if (s.blocks.empty()) std::abort();
    for (const auto& b : s.blocks)
      if (!(b.w > 0 && b.h > 0 && std::isfinite(b.x) && std::isfinite(b.y))) std::abort();
  }
  return 0;
}
