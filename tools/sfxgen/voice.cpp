#include "tools/sfxgen/voice.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/synth.h"

namespace sfxgen {

Track Voice(const VoiceSpec& spec, int rate) {
  Rng rng(spec.seed);
  // Slow random movements for the pitch wobble and the flutter, smoothed white noise.
  Track wobble = Noise(rng, spec.seconds, rate);
  Smooth(wobble, Pass::Low, 12);
  Smooth(wobble, Pass::Low, 12);
  Track flutter = Noise(rng, spec.seconds, rate);
  Filter(flutter, Pass::Low, spec.growlRate, 0.9f);
  const float wobbleGain = 1 / std::max(1e-6f, wobble.Peak()), flutterGain = 1 / std::max(1e-6f, flutter.Peak());

  // The glottal source: a saw (rich in harmonics, like vocal folds) softened a little, plus breath.
  Track source(spec.seconds, rate);
  double phase = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    const float t = source.Time(i);
    const float hz = spec.pitch(t) * (1 + spec.jitter * wobble[i] * wobbleGain);
    phase += std::clamp(hz / rate, 0.0f, 0.45f);
    phase -= std::floor(phase);
    const float pulse = static_cast<float>(1 - 2 * phase);
    // Pushed towards on/off, so the flutter rattles rather than merely wavers.
    const float rough = 1 - spec.growl * std::clamp(0.5f + 1.5f * flutter[i] * flutterGain, 0.0f, 1.0f);
    source[i] = rough * ((1 - spec.breath) * pulse + spec.breath * 1.5f * rng.Signed());
  }
  Smooth(source, Pass::Low, 3200);

  auto formant = [&](int k) {
    return [&spec, k](float t) {
      const float m = spec.seconds > 0 ? std::clamp(t / spec.seconds, 0.0f, 1.0f) : 0.0f;
      const float a = k == 0 ? spec.from.f1 : k == 1 ? spec.from.f2 : spec.from.f3;
      const float b = k == 0 ? spec.to.f1 : k == 1 ? spec.to.f2 : spec.to.f3;
      return (a + (b - a) * m) * spec.formantScale;
    };
  };
  Track out(spec.seconds, rate);
  const float gains[3] = {1.0f, 0.7f, 0.35f}, qs[3] = {5.0f, 7.0f, 9.0f};
  for (int k = 0; k < 3; ++k) {
    Track band = source;
    Filter(band, Pass::Band, formant(k), qs[k] / spec.bandwidth);
    out.Add(band, 0, gains[k]);
  }
  // A little of the plain source keeps the chest in the sound.
  Track body = source;
  Filter(body, Pass::Low, 400 * spec.formantScale, 0.7f);
  out.Add(body, 0, 0.25f);
  Drive(out, spec.drive);
  return out.Shape(spec.level).FadeOut(0.02f);
}

}  // namespace sfxgen
