// The engine's random generator: seedable, and replaceable by a scripted sequence in tests.
// Whole numbers come from half-open ranges (max excluded), floats from closed ranges.
#pragma once

#include <cstdint>
#include <deque>
#include <variant>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(uint64_t seed);

  // [min, max); returns min when max <= min.
  int Range(int min, int max);
  // [min, max] (also when max < min: the order does not matter).
  float Range(float min, float max);
  // [0, 1]
  float value();

  // Scripted values are used first, in order: an int answers the next Range(int, int) (clamped
  // into its range), a float in [0, 1] answers the next draw of any kind as a fraction.
  void Script(std::initializer_list<std::variant<int, float>> values);
  void ClearScript() { script_.clear(); }

  // Static access to the current engine's generator.
  static Random& Current();
  static int RangeInt(int min, int max) { return Current().Range(min, max); }
  static float RangeFloat(float min, float max) { return Current().Range(min, max); }
  static float Value() { return Current().value(); }

 private:
  uint64_t Next();
  double Unit();  // [0, 1)
  uint64_t s_[2];
  std::deque<std::variant<int, float>> script_;
};

}  // namespace engine
