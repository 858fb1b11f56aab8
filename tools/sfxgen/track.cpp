/*
 * Turns times in seconds into sample values and positions. The curves are pure functions of time,
 * and Shape multiplies them into a buffer sample by sample, counting from that buffer's own start.
 * A layer is therefore shaped first and then placed with Add, which sums it in and lengthens the
 * target when needed.
 */
#include "tools/sfxgen/track.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

float Sweep::operator()(float t) const {
  const float k = seconds > 0 ? std::clamp(t / seconds, 0.0f, 1.0f) : 1.0f;
  // The power below needs a ratio of positive numbers, so other ends take a straight line. From
  // 500 to 1400, halfway is about 837 by the power and 950 by the line.
  if (from <= 0 || to <= 0) return from + (to - from) * k;
  return from * std::pow(to / from, k);
}

float Adsr::operator()(float t) const {
  if (t < 0) return 0;
  // A zero attack or decay fails its test and is skipped, so neither is ever a divisor at zero.
  auto held = [this](float u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < gate) return held(t);
  // Releases from wherever the gate closed, so an early gate cuts the attack short.
  return release > 0 ? std::max(0.0f, held(gate) * (1 - (t - gate) / release)) : 0.0f;
}

float Decay::operator()(float t) const {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

Track::Track(float seconds, int rate)
    : rate_(rate), s_(static_cast<size_t>(std::max(0.0f, std::round(seconds * static_cast<float>(rate)))), 0.0f) {}

Track& Track::Add(const Track& other, float at, float gain) {
  // Clamped before the cast, so a negative start becomes the first sample.
  const size_t start = static_cast<size_t>(std::max(0.0f, std::round(at * static_cast<float>(rate_))));
  if (start + other.size() > s_.size()) s_.resize(start + other.size(), 0.0f);
  for (size_t i = 0; i < other.size(); ++i) s_[start + i] += gain * other[i];
  return *this;
}

Track& Track::Scale(float gain) {
  for (float& v : s_) v *= gain;
  return *this;
}

Track& Track::Shape(const Curve& envelope) {
  for (size_t i = 0; i < s_.size(); ++i) s_[i] *= envelope(Time(i));
  return *this;
}

Track& Track::FadeOut(float seconds) {
  const size_t n = std::min(s_.size(), static_cast<size_t>(std::max(0.0f, seconds * static_cast<float>(rate_))));
  for (size_t i = 0; i < n; ++i)
    s_[s_.size() - 1 - i] *= 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / static_cast<float>(n));
  return *this;
}

Track& Track::Resize(float seconds) {
  s_.resize(static_cast<size_t>(std::max(0.0f, std::round(seconds * static_cast<float>(rate_)))), 0.0f);
  return *this;
}

float Track::Peak() const {
  float p = 0;
  for (float v : s_) p = std::max(p, std::fabs(v));
  return p;
}

float Hz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

}  // namespace sfxgen
