// Sound sources and processors over Track: oscillators, noise, ringing partials, a plucked string,
// filters whose cutoff may move, saturation and echo.
#pragma once

#include <vector>

#include "tools/sfxgen/track.h"

namespace sfxgen {

enum class Wave { Sine, Square, Saw, Triangle };

// An oscillator whose pitch (Hz) follows a curve; the phase runs on smoothly through glides. Square
// and saw are band-limited at their edges, so high notes do not alias into hiss.
Track Tone(Wave wave, const Curve& pitch, float seconds, int rate = kRate);
// White noise in [-1, 1].
Track Noise(Rng& rng, float seconds, int rate = kRate);
// Noise falling by 3 dB an octave: softer, like wind, rumble or breath.
Track PinkNoise(Rng& rng, float seconds, int rate = kRate);

// A decaying sine: struck metal, glass and bells are a handful of these at unrelated pitches. The
// last fifth of the length fades out; partials too high for the rate are left out.
struct Partial {
  float hz, gain, tau;
};
Track Ring(const std::vector<Partial>& partials, float seconds, int rate = kRate);
// A plucked string (a noise burst circulating in a damped delay line); `damping` near 1 rings longer.
Track Pluck(Rng& rng, float hz, float seconds, float damping = 0.996f, int rate = kRate);

enum class Pass { Low, High, Band };
// A two-pole (biquad) filter; the cutoff (Hz) may move over time, `q` sets the resonance.
Track& Filter(Track& t, Pass pass, const Curve& cutoff, float q = 0.707f);
// A gentle one-pole low or high pass (a band pass is treated as low).
Track& Smooth(Track& t, Pass pass, float cutoff);
// Soft saturation (tanh), keeping the peak level: 0 is clean, 4 is heavily driven.
Track& Drive(Track& t, float amount);
// Copies of the sound every `delay` seconds, each `feedback` times the last; the track grows to hold
// `repeats` of them.
Track& Echo(Track& t, float delay, float feedback, int repeats);

}  // namespace sfxgen
