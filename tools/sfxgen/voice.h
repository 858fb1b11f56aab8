// A throat for cries, grunts and growls: a pulse train at a moving pitch plus breath noise, shaped by
// three formant resonances that glide from one vowel to another. Zombies add a rough flutter (the
// gurgle) and saturation; a small throat (formantScale above 1) sounds younger or female.
#pragma once

#include <cstdint>

#include "tools/sfxgen/track.h"

namespace sfxgen {

// The first three formants of a vowel, in Hz (an adult male throat).
struct Vowel {
  float f1, f2, f3;
};
namespace vowel {
inline constexpr Vowel kA{730, 1090, 2440};   // "ah"
inline constexpr Vowel kO{570, 840, 2410};    // "aw"
inline constexpr Vowel kU{300, 870, 2240};    // "oo"
inline constexpr Vowel kE{530, 1840, 2480};   // "eh"
inline constexpr Vowel kEr{490, 1350, 1690};  // "er"
}  // namespace vowel

struct VoiceSpec {
  float seconds = 0.5f;
  Curve pitch = 120.0f;  // Hz
  Curve level = 1.0f;    // the loudness envelope
  Vowel from = vowel::kA, to = vowel::kA;
  float formantScale = 1;
  float breath = 0.15f;  // share of noise in the source
  float growl = 0;       // depth of the rough flutter, 0..1
  float growlRate = 35;  // its speed in Hz
  float jitter = 0.01f;  // random pitch wobble, as a fraction of the pitch
  float drive = 0;       // saturation (see Drive)
  float bandwidth = 1;   // formant width factor: wider is hoarser
  uint64_t seed = 1;
};

// The last 20 ms fade out, whatever the level curve does.
Track Voice(const VoiceSpec& desc, int rate = kRate);

}  // namespace sfxgen
