// AffineBlit: draws a sprite's image under any turn, flip and axis scale straight into a 32-bit
// RGBA frame in one pass, with the tint and the straight-alpha blend of SDL's blend mode.
//
// SDL's software renderer turns a copy through three surfaces (crop and scale, rotate, blend) and
// allocates each of them per call; turned body parts are most of a fight's frame. This walks only
// the target pixels the turned rectangle covers, row by row in fixed point, and maps each back to
// the image: nearest texel for point filtering, bilinear between texel centres otherwise (as SDL's
// smooth rotation does). Edge pixels may differ from SDL's by a sub-pixel; the inside matches.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace engine {

// The frame drawn into: RGBA bytes in memory order, rows top first. Only pixels inside the clip
// [clipX0, clipX1) × [clipY0, clipY1) are written (it is cut to the frame).
struct BlitTarget {
  uint8_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
  int clipX0 = 0, clipY0 = 0, clipX1 = 1 << 30, clipY1 = 1 << 30;
};

// The picture read from: RGBA bytes in memory order, rows top first; the image is the rectangle
// [x, x + w) × [y, y + h) of it (cut to the picture).
struct BlitSource {
  const uint8_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
  int x = 0, y = 0, w = 0, h = 0;
  bool bilinear = true;
};

// `imageToTarget` maps image space (x right, y down from the image's top-left corner, one unit a
// texel) to target pixels (x right, y down). A singular map draws nothing. Returns the number of
// target pixels visited (0: nothing of the image lands inside the clip).
int AffineBlit(const BlitTarget& target, const BlitSource& source, const Matrix2D& imageToTarget, Color32 tint);

}  // namespace engine
