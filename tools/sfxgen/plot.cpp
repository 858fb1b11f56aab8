/*
 * Draws a clip as one picture, a pixel column at a time. Each column takes an equal share of the
 * clip's frames: the share's lowest and highest samples set the waveform's vertical stroke, and
 * its middle is where a 512-sample transform is centred to colour the 96 pitch bands below. A clip
 * with no frames gives the bare background.
 */
#include "tools/sfxgen/plot.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sfxgen {

namespace {
constexpr int kWaveHeight = 160, kBins = 96;
}

artgen::Canvas Plot(const Clip& clip, int width) {
  artgen::Canvas c(width, kWaveHeight + kBins * 2);
  const size_t frames = clip.samples.size() / static_cast<size_t>(clip.channels);
  auto sample = [&](size_t i) { return clip.samples[i * static_cast<size_t>(clip.channels)] / 32768.0f; };
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < width; ++x) c.Set(x, y, artgen::Hex(y < kWaveHeight ? 0x101418 : 0x000000));
  if (frames == 0) return c;
  const size_t window = 512;
  std::vector<double> hann(window);
  for (size_t n = 0; n < window; ++n) hann[n] = 0.5 - 0.5 * std::cos(6.283185307 * static_cast<double>(n) / window);
  for (int x = 0; x < width; ++x) {
    const size_t a = frames * static_cast<size_t>(x) / static_cast<size_t>(width);
    // At least one frame per column, even when the clip has fewer frames than columns: 100 frames
    // at width 640 would give column 0 the empty span 0 to 0.
    const size_t b = std::max(a + 1, frames * static_cast<size_t>(x + 1) / static_cast<size_t>(width));
    float lo = 0, hi = 0;
    for (size_t i = a; i < b && i < frames; ++i) lo = std::min(lo, sample(i)), hi = std::max(hi, sample(i));
    const int y0 = static_cast<int>((0.5f - hi * 0.5f) * (kWaveHeight - 1));
    const int y1 = static_cast<int>((0.5f - lo * 0.5f) * (kWaveHeight - 1));
    for (int y = y0; y <= y1; ++y) c.Set(x, y, artgen::Hex(0x7fd4ff));
    // The spectrogram: one Hann-windowed DFT per column at log-spaced pitches.
    const size_t centre = (a + b) / 2;
    for (int k = 0; k < kBins; ++k) {
      const double hz = 40 * std::pow(250.0, static_cast<double>(k) / (kBins - 1));
      const double w = 6.283185307 * hz / clip.rate;
      // A rotating phasor instead of a sine and cosine per sample.
      const double cw = std::cos(w), sw = std::sin(w);
      double re = 0, im = 0, pr = 1, pi = 0;
      for (size_t n = 0; n < window; ++n) {
        const size_t i = centre + n;
        // `i` is unsigned, so the first test has to guard the subtraction; positions outside the
        // clip count as silence.
        if (i >= window / 2 && i - window / 2 < frames) {
          const double v = sample(i - window / 2) * hann[n];
          re += v * pr;
          im -= v * pi;
        }
        const double r = pr * cw - pi * sw;
        pi = pr * sw + pi * cw;
        pr = r;
      }
      // A full-scale sine under a Hann window sums to about window / 4, so that divisor puts it at
      // 0 dB. The 1e-9 keeps silence away from log10(0).
      const double db = 20 * std::log10(std::sqrt(re * re + im * im) / (window / 4) + 1e-9);
      const float level = static_cast<float>(std::clamp((db + 70) / 70, 0.0, 1.0));
      const artgen::Rgba colour = artgen::Mix(artgen::Hex(0x000000), artgen::Hex(0xffd040), level);
      for (int r = 0; r < 2; ++r) c.Set(x, c.height() - 1 - 2 * k - r, colour);
    }
  }
  return c;
}

}  // namespace sfxgen
