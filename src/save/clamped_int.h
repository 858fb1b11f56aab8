// Whole-number arithmetic on values that may come from a saved (and possibly damaged) store:
// results are clamped to the int range instead of overflowing.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

namespace game {

inline int ClampToInt(int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

// floor(v) as an int; non-finite values give 0.
inline int FloorToInt(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::floor(v);
  return v >= static_cast<double>(INT_MAX)   ? INT_MAX
         : v <= static_cast<double>(INT_MIN) ? INT_MIN
                                             : static_cast<int>(v);
}

inline int AddClamped(int64_t a, int64_t b) { return ClampToInt(a + b); }

}  // namespace game
