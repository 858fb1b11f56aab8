// BlendRows: the two blends the damage painters lay most, over recorded runs of texture pixels with
// the decal pixels beside them, in 8-bit fixed point. A hole scales the pixel's alpha by the mask's
// red; blood mixes the decal's colour over the pixel's by the decal's alpha and keeps the pixel's
// alpha. Both divide by 255 rounding to nearest (x + 127, then / 255). There is one version per
// instruction set; every version gives exactly the bytes of the plain one, so which the machine
// runs never shows in a copy.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/math.h"

namespace game {

// dst[first pixel .. + count) blended with decal[first .. + count).
struct BlendRun {
  uint32_t dst, count, first;
};

struct BlendRows {
  using Lay = void (*)(engine::Color32* dst, const engine::Color32* decal, std::span<const BlendRun> runs);
  const char* name;
  Lay hole;
  Lay blood;

  // The versions this machine can run, the plain one first.
  static std::span<const BlendRows> Available();
  // The widest of them, which the painters use.
  static const BlendRows& Fastest();
};

}  // namespace game
