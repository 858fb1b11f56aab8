// The player's own sounds: the kick, footsteps, pain and death.
#include "tools/sfxgen/catalog.h"
#include "tools/sfxgen/recipes.h"
#include "tools/sfxgen/synth.h"
#include "tools/sfxgen/voice.h"

namespace sfxgen {

namespace {

Track Kick(Rng& rng) {
  Track t = Whoosh(rng, 0.2f, Sweep{500, 1400, 0.2f}, 1.2f);
  return t.Add(Whoosh(rng, 0.12f, Sweep{2000, 3000, 0.12f}, 2.0f), 0.02f, 0.3f);
}

Track KickHit(Rng& rng) {
  Track t = Thud(rng, 85, 0.08f);
  Track slap = Noise(rng, 0.05f, kRate);
  Filter(slap, Pass::Band, 1300, 1.2f);
  // The slap is shaped before it joins the mix, so the envelope leaves the thud alone. With tau at
  // 0.01 s the noise is under 1% when its 0.05 s run out, too faint to click.
  t.Add(slap.Shape(Decay{0.0005f, 0.01f}), 0, 0.8f);
  // Drive comes last so the layers saturate as one blow. Amount 1 lifts a sample at half the peak
  // to about 0.79 of it, while the peak itself stays put.
  return Drive(t.Add(Squelch(rng, 0.12f, 250), 0.005f, 0.3f), 1.0f);
}

// A boot on a wooden floor: the heel's thud and a gritty scuff.
Track Step(Rng& rng, float hz, float scuffHz) {
  Track t = Thud(rng, hz, 0.035f);
  Track scuff = Noise(rng, 0.07f, kRate);
  Filter(scuff, Pass::Band, scuffHz, 1.5f);
  t.Add(scuff.Shape(Decay{0.002f, 0.015f}), 0.004f, 0.35f);
  return t.Add(Knock(rng, hz * 4), 0, 0.25f);
}

Track Grunt(uint64_t seed, float seconds, float hzFrom, float hzTo, Vowel from, Vowel to) {
  VoiceSpec v;
  v.seconds = seconds;
  v.pitch = Sweep{hzFrom, hzTo, seconds};
  // Gate and release are half the length each, so the level reaches zero just as the voice ends: a
  // 0.28 s grunt lets go at 0.14 s.
  v.level = Adsr{0.015f, seconds * 0.3f, 0.6f, seconds * 0.5f, seconds * 0.5f};
  v.from = from, v.to = to;
  v.breath = 0.25f, v.jitter = 0.03f, v.drive = 0.6f, v.seed = seed;
  return Voice(v);
}

}  // namespace

void MakePlayer(Sounds& out) {
  // Step and Grunt need more than an Rng, so lambdas fix their other arguments to fit the table.
  AddEffects(out, {
                      {"sfx/player/kick.wav", Kick, 0.45f},
                      {"sfx/player/kick_hit.wav", KickHit, 0.75f},
                      {"sfx/player/step1.wav", [](Rng& rng) { return Step(rng, 75, 1800); }, 0.35f},
                      {"sfx/player/step2.wav", [](Rng& rng) { return Step(rng, 68, 2300); }, 0.35f},
                      {"sfx/player/pain1.wav",
                       [](Rng& rng) { return Grunt(rng.Next(), 0.28f, 150, 105, vowel::kEr, vowel::kU); }, 0.7f},
                      {"sfx/player/pain2.wav",
                       [](Rng& rng) { return Grunt(rng.Next(), 0.34f, 185, 120, vowel::kA, vowel::kO); }, 0.7f},
                      {"sfx/player/death.wav",
                       [](Rng& rng) {
                         Track t = Grunt(rng.Next(), 1.0f, 170, 70, vowel::kA, vowel::kU);
                         // At 0.95 s the grunt's level is down to 0.06, so the body lands on a
                         // voice that has almost gone.
                         return t.Add(Thud(rng, 70, 0.1f), 0.95f, 0.8f);
                       },
                       0.75f},
                  });
}

}  // namespace sfxgen
