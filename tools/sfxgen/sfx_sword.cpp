// The sword game: the blade's hit, steps, growing, checkpoints, the dragon and the win.
#include <cmath>

#include "tools/sfxgen/catalog.h"
#include "tools/sfxgen/recipes.h"
#include "tools/sfxgen/sequencer.h"
#include "tools/sfxgen/synth.h"
#include "tools/sfxgen/voice.h"

namespace sfxgen {

namespace {

// A swing that lands: the blade's swish, a blow and the steel ringing.
Track Hit(Rng& rng) {
  Track t = Whoosh(rng, 0.12f, Sweep{1500, 5000, 0.12f}, 2.0f);
  // Scaled before the other layers are added, so the swish alone is halved. The blow and the ring
  // both start at 0.08 s and must stay together to sound like one contact.
  t.Scale(0.5f);
  t.Add(Thud(rng, 120, 0.04f), 0.08f, 0.6f);
  return t.Add(Clank(rng, 1250, 0.15f), 0.08f, 0.5f);
}

// The player's file has a Step of its own with other parameters; the unnamed namespaces keep the
// two apart.
Track Step(Rng& rng) {
  Track t = Thud(rng, 95, 0.03f);
  Track grit = Noise(rng, 0.06f, kRate);
  Filter(grit, Pass::Band, 3000, 1.2f);
  return t.Add(grit.Shape(Decay{0.002f, 0.012f}), 0.003f, 0.3f);
}

// The sword growing: a rising, shimmering sweep with sparkles climbing along.
Track Grow(Rng& rng) {
  const float len = 0.8f;
  // Climbs two octaves, 220 Hz to 880 Hz, passing 440 Hz at 0.4 s, with a 2% vibrato at 9 Hz. The
  // 0.8 repeats len, so change both together or the glide ends off its note.
  auto pitch = [](float t) { return 220 * std::pow(4.0f, t / 0.8f) * (1 + 0.02f * std::sin(6.283f * 9 * t)); };
  Track t = Tone(Wave::Triangle, pitch, len, kRate);
  t.Add(Tone(
            Wave::Sine, [pitch](float u) { return pitch(u) * 1.5f; }, len, kRate),
        0, 0.5f);
  // Shaped before the sparkles go in, so they keep their own decay and ring on past the sweep's
  // end at 0.8 s.
  t.Shape(Adsr{0.05f, 0.2f, 0.8f, len - 0.2f, 0.2f});
  for (int i = 0; i < 6; ++i) {
    const float at = 0.1f * static_cast<float>(i) + rng.Range(0, 0.03f);
    // 1.26 is close to the cube root of 2, so every third sparkle doubles in pitch: 880, 1109,
    // 1397, 1760 Hz and so on.
    const float hz = 880 * std::pow(1.26f, static_cast<float>(i));
    t.Add(Ring({{hz, 1, 0.15f}, {hz * 2.01f, 0.3f, 0.08f}}, 0.6f, kRate), at, 0.35f);
  }
  return t;
}

Song Jingle(float bpm, Instrument lead, const char* melody, const char* chords) {
  Song s;
  s.bpm = bpm, s.bars = 1, s.echoBeats = 0.5f, s.echoFeedback = 0.25f;
  s.parts.push_back({lead, Line(melody, 0.5f), 1.0f, 0, 0.4f});
  s.parts.push_back({Instrument::Bell, Line(melody, 0.5f, 0, 0.5f), 0.8f});
  // A null chords leaves the pad out, as Checkpoint does.
  if (chords) s.parts.push_back({Instrument::Pad, Line(chords, 0.5f, 0, 0.6f), 0.5f});
  return s;
}

Track Checkpoint(Rng&) { return RenderOnce(Jingle(200, Instrument::Bell, "c5 e5 g5 c6 - -", nullptr)); }

Track SwordWin(Rng&) {
  // Both strings have ten steps, which puts the chord under the melody's first g5; edit them
  // together.
  return RenderOnce(Jingle(160, Instrument::Lead, "g4 c5 e5 g5 - e5 g5 - - -", ". . . c4+e4+g4 - - - - - -"));
}

// The dragon: an enormous throat, slow and rough, over a rumble.
Track DragonRoar(Rng& rng) {
  VoiceSpec v;
  v.seconds = 1.8f;
  // The two pieces meet at 73 Hz at 0.4 s, so the pitch does not jump; it then sinks to about 48
  // Hz at 1.8 s.
  v.pitch = [](float t) { return t < 0.4f ? 45 + 70 * t : 73 - 18 * (t - 0.4f); };
  v.level = Adsr{0.15f, 0.3f, 0.85f, 1.2f, 0.6f};
  v.from = vowel::kO, v.to = vowel::kA;
  v.formantScale = 0.62f, v.growl = 0.9f, v.growlRate = 22, v.breath = 0.45f, v.drive = 3.5f, v.jitter = 0.06f,
  v.bandwidth = 2.2f, v.seed = rng.Next();
  Track t = Voice(v);
  Track rumble = PinkNoise(rng, 1.8f, kRate);
  Filter(rumble, Pass::Low, 180, 0.8f);
  return t.Add(rumble.Shape(Adsr{0.2f, 0.3f, 0.7f, 1.1f, 0.6f}), 0, 0.8f);
}

// Fire breath: a long roaring gust.
Track Fire(Rng& rng) {
  Track t = Flames(rng, 1.3f, 0.8f);
  // The flames are silent by 1.2 s, the length given to the gust added next, which this envelope
  // does not touch.
  t.Shape(Adsr{0.08f, 0.2f, 0.8f, 0.8f, 0.4f});
  return t.Add(Whoosh(rng, 1.2f, Sweep{300, 1300, 0.5f}, 0.8f), 0, 1.2f);
}

}  // namespace

void MakeSword(Sounds& out) {
  AddEffects(out, {
                      {"sfx/sword/hit.wav", Hit, 0.7f},
                      {"sfx/sword/step.wav", Step, 0.35f},
                      {"sfx/sword/grow.wav", Grow, 0.55f},
                      {"sfx/sword/checkpoint.wav", Checkpoint, 0.6f},
                      {"sfx/sword/dragon_roar.wav", DragonRoar, 0.92f},
                      {"sfx/sword/fire.wav", Fire, 0.8f},
                      {"sfx/sword/win.wav", SwordWin, 0.7f},
                  });
}

}  // namespace sfxgen
