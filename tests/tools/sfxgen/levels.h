// Test helpers: reading a clip's channels back as floats, the click check at a loop's join, a
// brightness figure and a hash.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/sfxgen/catalog.h"

namespace sfxgen_test {

inline std::vector<float> Channel(const sfxgen::Clip& clip, int channel) {
  std::vector<float> out;
  for (size_t i = static_cast<size_t>(channel); i < clip.samples.size(); i += static_cast<size_t>(clip.channels))
    out.push_back(clip.samples[i] / 32767.0f);
  return out;
}

// The step from the last sample to the first, against the largest step among the 64 samples on each
// side of the join: a loop that does not run on into its start jumps far more than its neighbours.
inline bool JoinsSmoothly(const std::vector<float>& s) {
  if (s.size() < 256) return false;
  float local = 0;
  for (size_t i = 1; i < 64; ++i) {
    local = std::max(local, std::fabs(s[i] - s[i - 1]));
    local = std::max(local, std::fabs(s[s.size() - i] - s[s.size() - i - 1]));
  }
  return std::fabs(s.front() - s.back()) <= std::max(0.005f, 1.5f * local);
}

// Mean step size over mean level: grows with the pitch and brightness of a sound.
inline float Brightness(const std::vector<float>& s) {
  double steps = 0, level = 0;
  for (size_t i = 1; i < s.size(); ++i) steps += std::fabs(s[i] - s[i - 1]), level += std::fabs(s[i]);
  return level > 0 ? static_cast<float>(steps / level) : 0.0f;
}

// FNV-1a, 64 bits.
inline uint64_t Fnv(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

}  // namespace sfxgen_test
