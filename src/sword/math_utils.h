// MathUtils: the small vector helpers of the sword mode's camera.
#pragma once

#include <algorithm>

#include "platform/core/math.h"

namespace game {

struct MathUtils {
  // Each component clamped to its min..max (min wins when the bounds cross).
  static engine::Vector3 ClampVector(engine::Vector3 value, engine::Vector3 min, engine::Vector3 max) {
    auto clamp = [](float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); };
    return {clamp(value.x, min.x, max.x), clamp(value.y, min.y, max.y), clamp(value.z, min.z, max.z)};
  }
};

}  // namespace game
