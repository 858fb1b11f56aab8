/*
 * Builds sounds by layering: each recipe filters noise or makes tones, shapes each layer with an
 * envelope, then mixes the layers at an offset and gain. Larger recipes reuse smaller ones, so a
 * change to Click, Thud, Knock or Crackle is heard in the recipes built on them. All draw from the
 * caller's random source, so adding, removing or moving a draw changes the values that later
 * layers get.
 */
#include "tools/sfxgen/recipes.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/synth.h"

namespace sfxgen {

Track Click(Rng& rng, float hz, float seconds) {
  Track t = Noise(rng, seconds, kRate);
  Filter(t, Pass::Band, hz, 2.0f);
  t.Shape(Decay{0.0005f, seconds / 5});
  Track ping = Tone(Wave::Sine, hz * rng.Range(0.9f, 1.1f), seconds, kRate);
  return t.Add(ping.Shape(Decay{0.0005f, seconds / 5}), 0, 0.4f);
}

Track Thud(Rng& rng, float hz, float seconds) {
  Track t = Tone(Wave::Sine, Sweep{hz * 2.2f, hz, seconds * 0.4f}, seconds * 7, kRate);
  t.Shape(Decay{0.001f, seconds});
  Track n = Noise(rng, seconds * 3, kRate);
  Filter(n, Pass::Low, hz * 6, 0.7f);
  return t.Add(n.Shape(Decay{0.0008f, seconds * 0.4f}), 0, 0.8f);
}

Track Whoosh(Rng& rng, float seconds, const Curve& centre, float q) {
  Track t = Noise(rng, seconds, kRate);
  Filter(t, Pass::Band, centre, q);
  const float len = seconds;
  // The factor 1 - 0.5k tilts the sine arch towards the start: a quarter of the way in the level
  // is 0.62, at three quarters only 0.44. The clamp stops the sine from going negative past the
  // end.
  return t.Shape([len](float u) {
    const float k = u / len;
    return std::sin(3.14159265f * std::clamp(k, 0.0f, 1.0f)) * (1 - 0.5f * k);
  });
}

Track Scrape(Rng& rng, float seconds, float hz) {
  Track t = Noise(rng, seconds, kRate);
  Filter(t, Pass::Band, Sweep{hz, hz * 1.3f, seconds}, 4.0f);
  // The grain: the contact catching and slipping many times a second.
  Track grain = Noise(rng, seconds, kRate);
  Filter(grain, Pass::Low, 90, 0.7f);
  // Low-passing leaves the grain faint, so it is scaled by its peak to make the gain below swing
  // between 0.5 and 1. The floor avoids dividing by zero on a silent track.
  const float g = 1 / std::max(1e-6f, grain.Peak());
  for (size_t i = 0; i < t.size(); ++i) t[i] *= 0.5f + 0.5f * std::fabs(grain[i] * g);
  const float len = seconds;
  return t.Shape([len](float u) { return std::sin(3.14159265f * std::clamp(u / len, 0.0f, 1.0f)); });
}

Track Clank(Rng& rng, float hz, float ring) {
  // Ratios of a free metal bar, wobbled so no two clanks are the same.
  static const float kRatios[6] = {1.0f, 2.76f, 5.40f, 8.93f, 13.3f, 3.9f};
  std::vector<Partial> partials;
  // Gain and ring time fall with the index, not the pitch, so the 3.9 ratio, listed last, is
  // damped more than the 13.3 before it. For `hz` 900 and k = 1 the partial sits near 2484 Hz,
  // give or take 3%.
  for (int k = 0; k < 6; ++k)
    partials.push_back(
        {hz * kRatios[k] * rng.Range(0.97f, 1.03f), rng.Range(0.4f, 1.0f) / (1 + 0.3f * k), ring / (1 + 0.5f * k)});
  Track t = Ring(partials, ring * 4, kRate);
  return t.Add(Click(rng, hz * 3, 0.01f), 0, 0.5f);
}

Track Knock(Rng& rng, float hz) {
  Track t(0.25f, kRate);
  for (float ratio : {1.0f, 2.3f, 4.1f}) {
    Track n = Noise(rng, 0.25f, kRate);
    // Each resonance has fresh noise, and the higher ones are both quieter and shorter. For `hz`
    // 480 they centre near 480, 1104 and 1968 Hz.
    Filter(n, Pass::Band, hz * ratio * rng.Range(0.95f, 1.05f), 12.0f);
    t.Add(n.Shape(Decay{0.0005f, 0.035f / ratio}), 0, 1.0f / ratio);
  }
  return t.Add(Thud(rng, hz * 0.5f, 0.03f), 0, 0.4f);
}

Track Tinkle(Rng& rng, float hz, int bounces, float gap) {
  Track t;
  float at = 0, gain = 1;
  for (int b = 0; b < bounces; ++b) {
    const float ring = 0.08f + 0.04f * rng.Unit();
    Track hit = Ring({{hz * rng.Range(0.98f, 1.02f), 1, ring},
                      {hz * 2.32f, 0.6f, ring * 0.7f},
                      {hz * 3.87f * rng.Range(0.98f, 1.02f), 0.4f, ring * 0.5f}},
                     ring * 4, kRate);
    t.Add(hit.Add(Click(rng, hz * 1.5f, 0.006f), 0, 0.6f), at, gain);
    // The wait uses the gap before it shrinks: a `gap` of 0.08 puts the second bounce 0.056 to
    // 0.08 s after the first, and the third 0.034 to 0.048 s after that. Gains run 1, 0.55, 0.30.
    at += gap * (0.7f + 0.3f * rng.Unit());
    gap *= 0.6f;
    gain *= 0.55f;
  }
  return t;
}

Track Crackle(Rng& rng, float seconds, float perSecond, float hz) {
  Track t(seconds, kRate);
  // The count is cut to a whole number, so a product below 1 gives a silent track.
  const int count = static_cast<int>(seconds * perSecond);
  for (int i = 0; i < count; ++i) {
    Track snap = Noise(rng, 0.012f, kRate);
    Filter(snap, Pass::Band, hz * rng.Range(0.6f, 1.6f), 1.5f);
    t.Add(snap.Shape(Decay{0.0003f, 0.002f}), rng.Range(0, seconds * 0.98f), rng.Range(0.2f, 1.0f));
  }
  return t;
}

Track Splinter(Rng& rng, float seconds) {
  Track t = Noise(rng, 0.06f, kRate);
  Filter(t, Pass::High, 1200, 0.7f);
  t.Shape(Decay{0.0005f, 0.012f});
  t.Add(Crackle(rng, seconds, 60, 2500).Shape(Decay{0.0f, seconds * 0.3f}), 0.005f, 0.8f);
  Track tear = Noise(rng, seconds, kRate);
  Filter(tear, Pass::Band, Sweep{1800, 600, seconds}, 2.0f);
  t.Add(tear.Shape(Decay{0.003f, seconds * 0.25f}), 0, 0.6f);
  return t.Add(Knock(rng, 220), 0, 0.7f);
}

Track Squelch(Rng& rng, float seconds, float hz) {
  Track t = Noise(rng, seconds, kRate);
  Filter(t, Pass::Low, Sweep{hz * 4, hz, seconds * 0.5f}, 1.0f);
  // The two filters run in series at different speeds: the low-pass closes in half the time, while
  // the band falls over the whole length. At `hz` 300 they go from 1200 to 300 and from 750 to
  // 240.
  Filter(t, Pass::Band, Sweep{hz * 2.5f, hz * 0.8f, seconds}, 3.0f);
  t.Shape(Decay{0.002f, seconds * 0.3f});
  // Sticky little parts coming apart after the hit.
  for (int i = 0; i < 4; ++i) {
    Track drop = Tone(Wave::Sine, Sweep{hz * rng.Range(2.5f, 4.0f), hz * 1.2f, 0.03f}, 0.06f, kRate);
    // The drops start between 0.02 s and 70% of the length, so `seconds` should stay above about
    // 0.03 to keep that range in order.
    t.Add(drop.Shape(Decay{0.001f, 0.012f}), rng.Range(0.02f, seconds * 0.7f), rng.Range(0.1f, 0.3f));
  }
  return t;
}

Track Explosion(Rng& rng, float seconds, float size) {
  // A larger `size` lowers the boom and lengthens its decay: 1.25 sweeps from 88 to 25.6 Hz. It is
  // a divisor, so it must not be zero.
  Track t = Tone(Wave::Sine, Sweep{110 / size, 32 / size, 0.4f}, seconds, kRate);
  t.Shape(Decay{0.003f, 0.35f * size});
  Track roar = PinkNoise(rng, seconds, kRate);
  Filter(roar, Pass::Low, Sweep{4000, 250, seconds * 0.5f}, 0.8f);
  t.Add(roar.Shape(Decay{0.004f, seconds * 0.25f}), 0, 2.2f);
  Track crack = Noise(rng, 0.1f, kRate);
  Filter(crack, Pass::High, 900, 0.7f);
  t.Add(crack.Shape(Decay{0.0005f, 0.02f}), 0, 0.7f);
  t.Add(Crackle(rng, seconds * 0.6f, 35, 1800).Shape(Decay{0.0f, seconds * 0.2f}), 0.05f, 0.4f);
  Drive(t, 2.5f);
  // This last fade covers the whole mix, on top of the envelope each layer already has.
  return t.Shape(Decay{0.0f, seconds * 0.45f});
}

Track Flames(Rng& rng, float seconds, float size) {
  Track roar = PinkNoise(rng, seconds, kRate);
  Filter(roar, Pass::Low, 450 / size, 0.8f);
  // Breathing: the roar swells and eases at an uneven pace.
  Track breath = Noise(rng, seconds, kRate);
  Filter(breath, Pass::Low, 3, 0.7f);
  const float b = 1 / std::max(1e-6f, breath.Peak());
  // With the breath scaled by its peak, the roar's gain moves between 0.2 and 1. The hiss and
  // crackles are added afterwards, so they stay steady while the roar swells.
  for (size_t i = 0; i < roar.size(); ++i) roar[i] *= 0.6f + 0.4f * breath[i] * b;
  Track hiss = Noise(rng, seconds, kRate);
  Filter(hiss, Pass::Band, 2200, 0.8f);
  roar.Add(hiss, 0, 0.05f);
  return roar.Add(Crackle(rng, seconds, 18, 3000), 0, 0.5f);
}

}  // namespace sfxgen
