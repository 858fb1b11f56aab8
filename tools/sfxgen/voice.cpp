#include "tools/sfxgen/voice.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/synth.h"

namespace sfxgen {

Track Voice(const VoiceSpec& desc, int rate) {
  Rng rng(desc.seed);
  // Slow random movements for the pitch wobble and the flutter, smoothed white noise.
  Track wobble = Noise(rng, desc.seconds, rate);
  Smooth(wobble, Pass::Low, 12);
  Smooth(wobble, Pass::Low, 12);
  Track flutter = Noise(rng, desc.seconds, rate);
  Filter(flutter, Pass::Low, desc.growlRate, 0.9f);
  const float wobbleGain = 1 / std::max(1e-6f, wobble.Peak()), flutterGain = 1 / std::max(1e-6f, flutter.Peak());

  // The glottal source: a falling saw (rich in harmonics, like vocal folds) softened a little, plus
  // breath.
  auto pitch = [&](float t) {
    const size_t i = std::min(wobble.size() - 1, static_cast<size_t>(t * static_cast<float>(rate)));
    return desc.pitch(t) * (1 + desc.jitter * wobble[i] * wobbleGain);
  };
  Track source = Tone(Wave::Saw, pitch, desc.seconds, rate);
  for (size_t i = 0; i < source.size(); ++i) {
    // Pushed towards on/off, so the flutter rattles rather than merely wavers.
    const float rough = 1 - desc.growl * std::clamp(0.5f + 1.5f * flutter[i] * flutterGain, 0.0f, 1.0f);
    source[i] = rough * ((desc.breath - 1) * source[i] + desc.breath * 1.5f * rng.Signed());
  }
  Smooth(source, Pass::Low, 3200);

  auto formant = [&](int k) {
    return [&desc, k](float t) {
      const float m = desc.seconds > 0 ? std::clamp(t / desc.seconds, 0.0f, 1.0f) : 0.0f;
      const float a = k == 0 ? desc.from.f1 : k == 1 ? desc.from.f2 : desc.from.f3;
      const float b = k == 0 ? desc.to.f1 : k == 1 ? desc.to.f2 : desc.to.f3;
      return (a + (b - a) * m) * desc.formantScale;
    };
  };
  Track out(desc.seconds, rate);
  const float gains[3] = {1.0f, 0.7f, 0.35f}, qs[3] = {5.0f, 7.0f, 9.0f};
  for (int k = 0; k < 3; ++k) {
    Track band = source;
    Filter(band, Pass::Band, formant(k), qs[k] / desc.bandwidth);
    out.Add(band, 0, gains[k]);
  }
  // A little of the plain source keeps the chest in the sound.
  Track body = source;
  Filter(body, Pass::Low, 400 * desc.formantScale, 0.7f);
  out.Add(body, 0, 0.25f);
  Drive(out, desc.drive);
  return out.Shape(desc.level).FadeOut(0.02f);
}

}  // namespace sfxgen
