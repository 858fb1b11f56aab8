/*
 * Produces random numbers from a 128-bit state that a single seed expands into, unless scripted
 * values are waiting. Both the float range and the plain fraction draw through value(), while the
 * whole-number range reads the script itself, so every draw takes from the front of one shared
 * queue. Static callers reach the current engine's generator, or a process-wide fallback when
 * there is no engine.
 */
#include "platform/core/random.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
  s_[0] = SplitMix(seed);
  s_[1] = SplitMix(seed);
  // From two zero words every step would give zero again, so one bit is forced on.
  if (s_[0] == 0 && s_[1] == 0) s_[1] = 1;
}

uint64_t Random::Next() {  // xoroshiro128+
  uint64_t s0 = s_[0], s1 = s_[1];
  uint64_t r = s0 + s1;
  s1 ^= s0;
  s_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
  s_[1] = (s1 << 37) | (s1 >> 27);
  return r;
}

double Random::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first because a span such as -2000000000 to 2000000000 does not fit in an int.
  int64_t span = static_cast<int64_t>(max) - min;
  if (!script_.empty()) {
    auto v = script_.front();
    script_.pop_front();
    if (auto* i = std::get_if<int>(&v)) return std::clamp(*i, min, max - 1);
    double f = std::clamp(static_cast<double>(std::get<float>(v)), 0.0, 1.0);
    // For Range(0, 4) a scripted 0.5 gives 2, and 1.0 would give 4, so the cap brings it to 3.
    return static_cast<int>(std::min<int64_t>(min + static_cast<int64_t>(std::floor(f * span)), max - 1));
  }
  return static_cast<int>(min + static_cast<int64_t>(Next() % static_cast<uint64_t>(span)));
}

float Random::Range(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return std::isfinite(min) ? min : 0.0f;
  // Swapped bounds work because the difference turns negative: Range(5, 2) at 0.5 gives 3.5.
  return min + (max - min) * value();
}

float Random::value() {
  if (!script_.empty()) {
    auto v = script_.front();
    script_.pop_front();
    if (auto* f = std::get_if<float>(&v)) return std::clamp(*f, 0.0f, 1.0f);
    return std::clamp(static_cast<float>(std::get<int>(v)), 0.0f, 1.0f);
  }
  // Closed range: 2^24 + 1 equally likely values from 0 to 1 inclusive.
  return static_cast<float>(Next() % 16777217u) / 16777216.0f;
}

void Random::Script(std::initializer_list<std::variant<int, float>> values) {
  for (auto& v : values) script_.push_back(v);
}

Random& Random::Current() {
  static Random fallback;
  Engine* e = Engine::Current();
  return e ? e->random() : fallback;
}

}  // namespace engine
