// StampSampler: which decal pixel each offset along one row of a stamp takes, and whether laying
// it changes the texture. A stamp turned by (ca, sa) and scaled by (scaleX, scaleY) puts at offset
// (dx, dy) from its centre the decal texel (E, F), where B = floor(ca·dx − sa·dy),
// D = floor(sa·dx + ca·dy), E = B + hw and F = D + hh at scale 1, else E = floor(B / scaleX + hw)
// and F = floor(D / scaleY + hh), all in single precision; the offset takes nothing unless
// 1 <= E < w and 1 <= F < h. A hole's texel changes the texture unless its red is 255, a blood
// texel unless it is fully transparent, any other blend's always. There is one version per
// instruction set; every version gives exactly the answers of the plain one.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/math.h"

namespace game {

struct StampRowShape {
  float ca = 1, sa = 0, scaleX = 1, scaleY = 1;
  int hw = 0, hh = 0, w = 0, h = 0;
};

struct StampSampler {
  // Columns dx = k0 .. k0 + count - 1 of row dy, over a decal of w × h texels: out[k] is the texel
  // column k0 + k takes, and bit k of changes (count bits, rounded up to whole words) is set when
  // that texel changes the texture. The entries of columns that take no texel are left
  // unspecified; out has room for count rounded up to a multiple of 8.
  using Row = void (*)(const StampRowShape& shape, float dy, int k0, uint32_t count, const engine::Color32* decal,
                       engine::Color32* out, uint64_t* changes);
  const char* name;
  Row hole;
  Row blood;
  Row any;

  // The versions this machine can run, the plain one first.
  static std::span<const StampSampler> Available();
  // The widest of them, which the painters use.
  static const StampSampler& Fastest();
};

}  // namespace game
