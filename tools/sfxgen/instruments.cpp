/*
 * Synthesises single notes: Play picks a builder by instrument and scales the track it returns by
 * the velocity. Builders start from oscillators, noise or a plucked string; where they filter,
 * they do it before the envelope, so a ringing filter cannot outlast the note. Several draw from
 * the caller's random source, so the same notes played in another order come out slightly
 * different.
 */
#include "tools/sfxgen/instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/synth.h"

namespace sfxgen {

namespace {

// The square lies an octave below the saw, and the sine strengthens the note's own pitch. For 110
// Hz the low-pass falls from 1100-1200 Hz, varied at random per note, to 275 Hz, which gives the
// pluck.
Track Bass(float hz, float held, Rng& rng, int rate) {
  const Adsr env{0.004f, 0.12f, 0.7f, held, 0.06f};
  Track t = Tone(Wave::Saw, hz, env.length(), rate);
  t.Add(Tone(Wave::Square, hz * 0.5f, env.length(), rate), 0, 0.35f);
  t.Add(Tone(Wave::Sine, hz, env.length(), rate), 0, 0.6f);
  Filter(t, Pass::Low, Sweep{hz * 10 + rng.Range(0, 100), hz * 2.5f, 0.18f}, 1.2f);
  return t.Shape(env);
}

Track Lead(float hz, float held, int rate) {
  const Adsr env{0.01f, 0.1f, 0.75f, held, 0.12f};
  // Vibrato that sets in after the attack, as a player would.
  auto pitch = [hz](float t) { return hz * (1 + 0.006f * std::min(1.0f, t * 4) * std::sin(6.283f * 5.5f * t)); };
  Track t = Tone(Wave::Square, pitch, env.length(), rate);
  t.Add(Tone(
            Wave::Saw, [pitch](float u) { return pitch(u) * 1.003f; }, env.length(), rate),
        0, 0.4f);
  Filter(t, Pass::Low, std::min(hz * 6, 5000.0f), 0.8f);
  return t.Scale(0.6f).Shape(env);
}

Track Pad(float hz, float held, int rate) {
  const Adsr env{0.25f, 0.3f, 0.8f, held, 0.45f};
  Track t(env.length(), rate);
  // Three voices at 0.33 add up to 0.99 at most, so the sum keeps the level of one saw.
  for (float detune : {0.994f, 1.0f, 1.006f}) t.Add(Tone(Wave::Saw, hz * detune, env.length(), rate), 0, 0.33f);
  Filter(t, Pass::Low, std::min(hz * 4, 2400.0f), 0.6f);
  return t.Shape(env);
}

Track PluckNote(float hz, float held, Rng& rng, int rate) {
  // The string is made 0.4 s longer than the note is held, to have something left to sound during
  // the envelope's 0.4 s release.
  Track t = Pluck(rng, hz, held + 0.4f, 0.994f, rate);
  Filter(t, Pass::Low, std::min(hz * 8, 6000.0f), 0.7f);
  return t.Shape(Adsr{0.002f, 0.05f, 1.0f, held, 0.4f});
}

// No envelope is applied: the partials die away by themselves, the higher ones sooner, and `held`
// only lengthens the ring. Held for 1 s, the ring is 0.6 s and the track 3 s.
Track Bell(float hz, float held, int rate) {
  const float ring = 0.2f + 0.4f * held;
  return Ring({{hz, 1, ring},
               {hz * 2.01f, 0.5f, ring * 0.6f},
               {hz * 2.76f, 0.35f, ring * 0.4f},
               {hz * 5.4f, 0.15f, ring * 0.2f}},
              ring * 5, rate);
}

Track Organ(float hz, float held, int rate) {
  const Adsr env{0.02f, 0.05f, 0.9f, held, 0.08f};
  Track t = Tone(Wave::Sine, hz, env.length(), rate);
  t.Add(Tone(Wave::Sine, hz * 2, env.length(), rate), 0, 0.5f);
  t.Add(Tone(Wave::Sine, hz * 3, env.length(), rate), 0, 0.25f);
  return t.Scale(0.6f).Shape(env);
}

Track Kick(Rng& rng, int rate) {
  Track t = Tone(Wave::Sine, Sweep{160, 45, 0.12f}, 0.65f, rate);
  t.Shape(Decay{0.002f, 0.12f});
  // Ten milliseconds of dull noise mark the attack, which the low sine alone would leave soft.
  Track click = Noise(rng, 0.01f, rate);
  Filter(click, Pass::Low, 3000);
  t.Add(click.Shape(Decay{0.001f, 0.003f}), 0, 0.3f);
  return t;
}

Track Snare(Rng& rng, int rate) {
  Track t = Noise(rng, 0.5f, rate);
  Filter(t, Pass::Band, 2200, 0.8f);
  t.Shape(Decay{0.002f, 0.07f});
  t.Add(Tone(Wave::Sine, Sweep{240, 180, 0.05f}, 0.3f, rate).Shape(Decay{0.002f, 0.04f}), 0, 0.6f);
  return t;
}

Track Hiss(Rng& rng, float tau, float cutoff, int rate) {
  // The length follows the decay time: 0.018 s for the hat gives 0.126 s, 0.12 s for the open hat
  // 0.84 s.
  Track t = Noise(rng, tau * 7, rate);
  Filter(t, Pass::High, cutoff, 0.7f);
  return t.Shape(Decay{0.001f, tau});
}

}  // namespace

// The drum cases ignore `seconds` as well as `hz`; their lengths are fixed.
Track Play(Instrument instrument, float hz, float seconds, float velocity, Rng& rng, int rate) {
  Track t;
  switch (instrument) {
    case Instrument::Bass:
      t = Bass(hz, seconds, rng, rate);
      break;
    case Instrument::Lead:
      t = Lead(hz, seconds, rate);
      break;
    case Instrument::Pad:
      t = Pad(hz, seconds, rate);
      break;
    case Instrument::Pluck:
      t = PluckNote(hz, seconds, rng, rate);
      break;
    case Instrument::Bell:
      t = Bell(hz, seconds, rate);
      break;
    case Instrument::Organ:
      t = Organ(hz, seconds, rate);
      break;
    case Instrument::Kick:
      t = Kick(rng, rate);
      break;
    case Instrument::Snare:
      t = Snare(rng, rate);
      break;
    case Instrument::Hat:
      t = Hiss(rng, 0.018f, 7000, rate);
      break;
    case Instrument::OpenHat:
      t = Hiss(rng, 0.12f, 6000, rate);
      break;
    case Instrument::Shaker:
      t = Hiss(rng, 0.03f, 5000, rate).Scale(0.5f);
      break;
  }
  return t.Scale(velocity);
}

}  // namespace sfxgen
