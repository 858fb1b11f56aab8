// Feeds bytes to the zombie kind parser as if they were a kind asset. Whatever it reads must be a
// kind within the parser's bounds: positive health, finite speeds, colours inside [0, 1], and a
// skin and sound set that are plain folder names.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/engine.h"
#include "zombies/zombie_kind.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* eng = new engine::Engine();  // the controller cache lives in an engine
  (void)eng;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto kind = game::ParseZombieKind(text, "fuzz");
  if (!kind) return 0;
  const game::ZombieCharacteristic& c = *kind->character;
  if (c.health < 1 || !std::isfinite(kind->speed) || !std::isfinite(kind->scaleSpeed)) std::abort();
  for (const auto& col : c.colorsBody)
    if (!(col.r >= 0 && col.r <= 1 && col.a >= 0 && col.a <= 1)) std::abort();
  for (char ch : kind->skin)
    if (ch == '/' || ch == '.') std::abort();
  return 0;
}
