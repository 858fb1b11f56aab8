// Zombie voices, five per kind: rage (on seeing the player), pain, strike (the effort of a blow), eat
// and death. Kinds differ in throat and pace: the runner higher and quicker, the heavy one deep and
// slow, the woman higher, and the person a human crying out rather than a growl.
#include <cmath>
#include <string>

#include "tools/sfxgen/catalog.h"
#include "tools/sfxgen/recipes.h"
#include "tools/sfxgen/synth.h"
#include "tools/sfxgen/voice.h"

namespace sfxgen {

namespace {

struct Kind {
  const char* name;
  float pitch;   // Hz of the voice at rest
  float throat;  // formant scale: above 1 a smaller throat
  float pace;    // length factor: below 1 quicker
  float growl, breath, drive;
  bool human;
};

const Kind kKinds[] = {
    {"common", 85, 0.9f, 1.0f, 0.6f, 0.35f, 2.0f, false},  {"runner", 125, 1.02f, 0.7f, 0.5f, 0.4f, 2.4f, false},
    {"heavy", 52, 0.74f, 1.4f, 0.8f, 0.3f, 3.0f, false},   {"woman", 190, 1.2f, 0.9f, 0.45f, 0.4f, 1.8f, false},
    {"person", 230, 1.15f, 1.0f, 0.0f, 0.12f, 0.3f, true},
};

VoiceSpec Throat(const Kind& k, Rng& rng, float seconds) {
  VoiceSpec v;
  v.seconds = seconds * k.pace;
  v.formantScale = k.throat;
  v.growl = k.growl;
  v.growlRate = 30 / k.pace;
  v.breath = k.breath;
  v.drive = k.drive;
  v.jitter = k.human ? 0.015f : 0.05f;
  v.bandwidth = k.human ? 1.0f : 1.8f;
  v.seed = rng.Next();
  return v;
}

// The pitch contour `shape` (a factor of the kind's pitch over the sound's 0..1), with vibrato for
// a human voice.
Curve Pitch(const Kind& k, float seconds, float (*shape)(float)) {
  const float p = k.pitch, len = seconds * k.pace, vib = k.human ? 0.025f : 0.0f;
  return [p, len, vib, shape](float t) { return p * shape(t / len) * (1 + vib * std::sin(6.283f * 5.5f * t)); };
}

Track Rage(const Kind& k, Rng& rng) {
  const float s = k.human ? 1.0f : 1.2f;
  VoiceSpec v = Throat(k, rng, s);
  v.pitch = Pitch(k, s, [](float u) { return u < 0.3f ? 0.8f + 1.6f * u : 1.28f - 0.25f * (u - 0.3f); });
  v.from = vowel::kU, v.to = k.human ? vowel::kE : vowel::kA;
  v.level = Adsr{0.08f * k.pace, 0.25f * k.pace, 0.8f, 0.6f * v.seconds, 0.4f * v.seconds};
  return Voice(v);
}

Track Pain(const Kind& k, Rng& rng) {
  VoiceSpec v = Throat(k, rng, 0.4f);
  v.pitch = Pitch(k, 0.4f, [](float u) { return 1.7f - 0.7f * u; });
  v.from = vowel::kA, v.to = vowel::kE;
  const Decay fall{0.01f, 0.13f * k.pace};
  const float len = v.seconds;
  v.level = [fall, len](float u) { return fall(u) * (1 - u / len); };
  return Voice(v);
}

Track Strike(const Kind& k, Rng& rng) {
  VoiceSpec v = Throat(k, rng, 0.35f);
  v.pitch = Pitch(k, 0.35f, [](float u) { return 1.25f - 0.4f * u; });
  v.from = vowel::kE, v.to = vowel::kA;
  v.level = Adsr{0.02f, 0.08f * k.pace, 0.6f, 0.18f * k.pace, 0.15f * k.pace};
  Track t = Voice(v);
  // The arm's swing through the air.
  return t.Add(Whoosh(rng, 0.22f * k.pace, Sweep{600, 1800, 0.2f * k.pace}, 1.4f), 0.03f, 0.35f);
}

// Feeding: wet tearing, chewing and a content mumble under it (a person gasps and sobs instead).
Track Eat(const Kind& k, Rng& rng) {
  Track t(1.3f * k.pace, kRate);
  for (int i = 0; i < 4; ++i) {
    const float at = (0.05f + 0.3f * static_cast<float>(i) + rng.Range(0, 0.08f)) * k.pace;
    t.Add(Squelch(rng, 0.22f, rng.Range(180, 320)), at, rng.Range(0.5f, 1.0f));
    t.Add(Thud(rng, 120, 0.02f), at, 0.3f);
  }
  VoiceSpec v = Throat(k, rng, 1.2f);
  const float len = v.seconds;
  v.pitch = Pitch(k, 1.2f, [](float u) { return 0.9f + 0.1f * std::sin(6.283f * 2.5f * u); });
  v.from = vowel::kO, v.to = vowel::kU;
  if (k.human) {
    v.breath = 0.6f;
    v.level = [len](float u) { return std::pow(std::max(0.0f, std::sin(6.283f * 3.5f * u / len)), 2.0f); };
  } else {
    v.level = [len](float u) { return 0.35f * (0.6f + 0.4f * std::sin(6.283f * 3 * u / len)) * (1 - u / len); };
  }
  return t.Add(Voice(v), 0, 0.6f);
}

Track Death(const Kind& k, Rng& rng) {
  VoiceSpec v = Throat(k, rng, 1.4f);
  v.pitch = Pitch(k, 1.4f, [](float u) { return 1.15f - 0.6f * u; });
  v.from = vowel::kA, v.to = vowel::kU;
  v.level = Adsr{0.05f, 0.3f * k.pace, 0.7f, 0.5f * v.seconds, 0.5f * v.seconds};
  Track t = Voice(v);
  // The body comes down at the end.
  return t.Add(Thud(rng, 65, 0.12f), v.seconds * 0.85f, 0.9f);
}

}  // namespace

void MakeZombies(Sounds& out) {
  struct Cry {
    const char* name;
    Track (*make)(const Kind&, Rng&);
    float peak;
  };
  const Cry cries[] = {{"rage", Rage, 0.85f},
                       {"pain", Pain, 0.75f},
                       {"strike", Strike, 0.75f},
                       {"eat", Eat, 0.6f},
                       {"death", Death, 0.8f}};
  for (const Kind& k : kKinds)
    for (const Cry& c : cries) {
      const std::string path = std::string("sfx/zombie/") + k.name + "/" + c.name + ".wav";
      Rng rng = SoundRng(path);
      out.push_back({path, Finish(c.make(k, rng), c.peak)});
    }
}

}  // namespace sfxgen
