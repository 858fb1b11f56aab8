// The one way game texts write a number: the shortest decimal that reads back as the same float,
// always with "." and never with grouping, whatever the process locale is ("0.124", "-3", "0.0001").
// Magnitudes below 1e-5 or from 1e15 up are written with an exponent ("1e-07", "2.5e+20").
// Negative zero is written "0"; NaN and infinities are "NaN", "Infinity" and "-Infinity".
#pragma once

#include <charconv>
#include <cmath>
#include <string>

namespace engine {

inline std::string NumberText(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0.0f) return "0";
  char buf[32];
  const float mag = std::fabs(v);
  const auto format = mag >= 1e-5f && mag < 1e15f ? std::chars_format::fixed : std::chars_format::scientific;
  auto res = std::to_chars(buf, buf + sizeof(buf), v, format);
  return std::string(buf, res.ptr);
}

}  // namespace engine
