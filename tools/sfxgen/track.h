// The synthesiser's basics: a seeded random source, time curves (pitch glides, envelopes) and Track,
// a mono buffer of float samples that sounds are built in. Nothing reads the clock or the standard
// library's random distributions, so the same program always makes the same samples.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sfxgen {

// Sample rate of the effects (and of the music, which is stereo).
constexpr int kRate = 22050;

// splitmix64: small, fast and the same on every platform.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // [0, 1) from the top 24 bits, exact in a float.
  float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  float Signed() { return Range(-1.0f, 1.0f); }

 private:
  uint64_t state_;
};

// A value that may change over time (seconds from the start of its sound): a constant or any callable.
class Curve {
 public:
  Curve(float value) : f_([value](float) { return value; }) {}
  template <class F>
  requires std::invocable<const F&, float> Curve(F f) : f_(std::move(f)) {}
  float operator()(float t) const { return f_(t); }

 private:
  std::function<float(float)> f_;
};

// A glide from `from` to `to` over `seconds`, then holding `to`: exponential (even steps in pitch or
// cutoff), or straight when either end is not above zero.
struct Sweep {
  float from, to, seconds;
  float operator()(float t) const;
};

// Rises over `attack`, falls to `sustain` over `decay`, holds until `gate`, then falls to nothing over
// `release`.
struct Adsr {
  float attack, decay, sustain, gate, release;
  float operator()(float t) const;
  float length() const { return gate + release; }
};

// Rises linearly over `attack`, then falls by a factor e every `tau` seconds.
struct Decay {
  float attack, tau;
  float operator()(float t) const;
};

// Mono samples at a fixed rate. Operations work in place and return the track for chaining.
class Track {
 public:
  explicit Track(float seconds = 0, int rate = kRate);
  int rate() const { return rate_; }
  size_t size() const { return s_.size(); }
  float seconds() const { return static_cast<float>(s_.size()) / static_cast<float>(rate_); }
  float Time(size_t i) const { return static_cast<float>(i) / static_cast<float>(rate_); }
  float& operator[](size_t i) { return s_[i]; }
  float operator[](size_t i) const { return s_[i]; }
  const std::vector<float>& samples() const { return s_; }
  std::vector<float>& samples() { return s_; }

  // Adds `other` (same rate) times `gain`, starting `at` seconds in; the track grows to hold it.
  Track& Add(const Track& other, float at = 0, float gain = 1);
  Track& Scale(float gain);
  // Multiplies every sample by the curve at its time.
  Track& Shape(const Curve& envelope);
  // Brings the last `seconds` smoothly down to nothing, so a cut-off tail cannot click.
  Track& FadeOut(float seconds);
  // Cuts or pads (with silence) to `seconds`.
  Track& Resize(float seconds);
  float Peak() const;

 private:
  int rate_;
  std::vector<float> s_;
};

// Pitch of a MIDI note number (69 = A4 = 440 Hz).
float Hz(float midi);

}  // namespace sfxgen
