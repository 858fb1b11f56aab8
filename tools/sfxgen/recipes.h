// Parts that many effects are made of: ticks, thuds, whooshes, struck metal and wood, crackles, wet
// hits and blasts. Each takes its own random source, so a sound's parts differ from one another.
#pragma once

#include "tools/sfxgen/track.h"

namespace sfxgen {

// A short mechanical tick: band-passed noise around `hz` with a ping at that pitch.
Track Click(Rng& rng, float hz, float seconds = 0.02f);
// A dull blow: a sine falling onto `hz` and a low noise burst, dying away over about `seconds`.
Track Thud(Rng& rng, float hz, float seconds);
// Air moving: band-passed noise whose centre follows `centre`, swelling and fading over `seconds`.
Track Whoosh(Rng& rng, float seconds, const Curve& centre, float q = 1.5f);
// Metal sliding on metal (a magazine, a slide): narrow noise with a rough grain.
Track Scrape(Rng& rng, float seconds, float hz);
// Struck metal: inharmonic partials from `hz` up, ringing for about `ring` seconds.
Track Clank(Rng& rng, float hz, float ring);
// Struck wood: a few short, low resonances and a knock.
Track Knock(Rng& rng, float hz);
// A small metal thing bouncing: `bounces` tinks, each quieter and sooner than the last.
Track Tinkle(Rng& rng, float hz, int bounces, float gap);
// Sparse crackles: `perSecond` random tiny snaps around `hz` over `seconds`.
Track Crackle(Rng& rng, float seconds, float perSecond, float hz);
// Wood breaking: a crack, splinters and a tearing grain.
Track Splinter(Rng& rng, float seconds);
// A wet hit: low noise through a falling resonance.
Track Squelch(Rng& rng, float seconds, float hz);
// A blast: a deep falling boom, a roaring body and debris; `size` 1 is a grenade.
Track Explosion(Rng& rng, float seconds, float size);
// Fire: a low roar that breathes, a hiss and crackles.
Track Flames(Rng& rng, float seconds, float size);

}  // namespace sfxgen
