/*
 * Turns float tracks into 16-bit clips, and clips into WAV bytes or measured levels. Finish and
 * FinishLoop both take the gain from the peak of the samples in their final shape, then leave the
 * conversion to Quantise. Finish trims and fades the ends, which would break a loop's join, so
 * loops go through FinishLoop instead. CrossfadeLoop works one stage earlier: it returns a track
 * that still has to be finished.
 */
#include "tools/sfxgen/clip.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tools/sfxgen/synth.h"

namespace sfxgen {

namespace {

constexpr float kMaxPeak = 0.95f;

// Interleaves frame by frame (left, right, left, right). The length comes from the first channel,
// so the others must be at least as long or the read runs past their end.
std::vector<int16_t> Quantise(const std::vector<const Track*>& channels, float gain) {
  const size_t n = channels.empty() ? 0 : channels[0]->size();
  std::vector<int16_t> out;
  out.reserve(n * channels.size());
  for (size_t i = 0; i < n; ++i)
    for (const Track* c : channels) {
      const float x = (*c)[i] * gain;
      // Clamping would let a NaN through and rounding it has no defined result, so non-finite
      // samples become silence.
      const float v = std::isfinite(x) ? std::clamp(x, -kMaxPeak, kMaxPeak) : 0.0f;
      out.push_back(static_cast<int16_t>(std::lround(v * 32767.0f)));
    }
  return out;
}

// Peak 0.5 with 0.8 wanted gives 1.6; with 1.0 wanted the cap makes it 0.95 / 0.5 = 1.9. Silence
// gets 0, avoiding a division by zero.
float Gain(float peakNow, float peakWanted) { return peakNow > 0 ? std::min(peakWanted, kMaxPeak) / peakNow : 0.0f; }

// Writes the low byte first whatever the host's byte order, as WAV requires: 0x1234 in two bytes
// becomes 34 12.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}

}  // namespace

Clip Finish(Track track, float peak) {
  Smooth(track, Pass::High, 25);
  // For an all-zero track the threshold below is 0 and no sample lies under it, so the track keeps
  // its length and comes out silent.
  const float loud = track.Peak();
  // The end: where the sound last rises above -54 dB of its peak, then a short fade.
  size_t end = track.size();
  while (end > 0 && std::fabs(track[end - 1]) < loud * 0.002f) --end;
  // Five milliseconds, or the whole sound when it is shorter; the last sample is multiplied by 0.
  const size_t fade = std::min<size_t>(end, static_cast<size_t>(track.rate() / 200));
  std::vector<float>& s = track.samples();
  s.resize(end);
  for (size_t i = 0; i < fade; ++i) s[end - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  // Half a millisecond of fade-in: a transient stays sharp but never starts on a jump.
  const size_t in = std::min<size_t>(end, static_cast<size_t>(track.rate() / 2000));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);

  Clip clip;
  clip.rate = track.rate();
  // The peak is measured again because the filter's loudest sample may lie inside a fade.
  clip.samples = Quantise({&track}, Gain(track.Peak(), peak));
  return clip;
}

Clip FinishLoop(std::vector<Track> channels, float peak) {
  const size_t n = channels.empty() ? 0 : channels[0].size();
  const int rate = channels.empty() ? kRate : channels[0].rate();
  size_t start = 0;
  float quietest = INFINITY;
  for (size_t i = 0; i < std::min(n, static_cast<size_t>(rate / 50)); ++i) {
    float level = 0;
    // Judged by the loudest channel, since one start must serve them all: rotating channels by
    // different amounts would shift them against each other.
    for (const Track& c : channels) level = std::max(level, std::fabs(c[i]));
    if (level < quietest) quietest = level, start = i;
  }
  float loud = 0;
  std::vector<const Track*> ptrs;
  for (Track& c : channels) {
    std::rotate(c.samples().begin(), c.samples().begin() + static_cast<std::ptrdiff_t>(start), c.samples().end());
    loud = std::max(loud, c.Peak());
    ptrs.push_back(&c);
  }
  Clip clip;
  clip.rate = rate;
  clip.channels = static_cast<int>(channels.size());
  clip.loop = true;
  clip.samples = Quantise(ptrs, Gain(loud, peak));
  return clip;
}

Track CrossfadeLoop(const Track& track, float loopSeconds, float fadeSeconds) {
  Track loop(loopSeconds, track.rate());
  const size_t n = std::min(loop.size(), track.size());
  // The fade cannot be longer than the overhang: a 2.5 s track folded to 2 s with a 1 s fade gets
  // 0.5 s. Without an overhang it is 0 and the loop is a plain copy.
  const size_t fade = std::min(static_cast<size_t>(std::lround(fadeSeconds * static_cast<float>(track.rate()))),
                               std::min(n, track.size() - n));
  for (size_t i = 0; i < n; ++i) loop[i] = track[i];
  for (size_t i = 0; i < fade; ++i) {
    const float k = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
    const float in = std::sin(k * 1.5707963f), out = std::cos(k * 1.5707963f);
    // At the first sample this is almost purely track[n], the natural successor of track[n - 1] on
    // which the loop ends, so the wrap is continuous.
    loop[i] = track[i] * in + track[n + i] * out;
  }
  return loop;
}

std::vector<uint8_t> EncodeWav(const Clip& clip) {
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  const uint32_t channels = static_cast<uint32_t>(clip.channels), rate = static_cast<uint32_t>(clip.rate);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  auto tag = [&b](std::string_view s) { b.insert(b.end(), s.begin(), s.end()); };
  tag("RIFF");
  // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
  // header, then the samples.
  Put(b, 36 + dataBytes, 4);
  tag("WAVEfmt ");
  Put(b, 16, 4);
  Put(b, 1, 2);  // PCM
  Put(b, channels, 2);
  Put(b, rate, 4);
  Put(b, rate * channels * 2, 4);
  Put(b, channels * 2, 2);
  Put(b, 16, 2);
  tag("data");
  Put(b, dataBytes, 4);
  for (int16_t v : clip.samples) Put(b, static_cast<uint16_t>(v), 2);
  return b;
}

Level Measure(const Clip& clip) {
  Level level;
  double sum = 0;
  for (int16_t v : clip.samples) {
    const double x = v / 32767.0;
    sum += x * x;
    level.peak = std::max(level.peak, static_cast<float>(std::fabs(x)));
  }
  if (!clip.samples.empty()) level.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(clip.samples.size())));
  return level;
}

}  // namespace sfxgen
