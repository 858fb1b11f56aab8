// The music's instruments: each plays one note of a pitch for a held length (its release rings on
// after that) and returns the mono track. The drums take no pitch.
#pragma once

#include "tools/sfxgen/track.h"

namespace sfxgen {

enum class Instrument {
  Bass,     // a plucky filtered saw
  Lead,     // a square with vibrato
  Pad,      // three detuned saws, slow in and out
  Pluck,    // a plucked string
  Bell,     // struck partials
  Organ,    // stacked sines
  Kick,     // a falling sine thump
  Snare,    // noise and a tone
  Hat,      // a short tick of high noise
  OpenHat,  // a longer hiss
  Shaker,   // soft high noise
};

// `seconds` is how long the note is held; the track may run longer by the instrument's release.
Track Play(Instrument instrument, float hz, float seconds, float velocity, Rng& rng, int rate = kRate);

}  // namespace sfxgen
