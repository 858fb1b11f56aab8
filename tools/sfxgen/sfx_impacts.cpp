// Bullet and blow impacts per material, and gore.
#include "tools/sfxgen/catalog.h"
#include "tools/sfxgen/recipes.h"
#include "tools/sfxgen/synth.h"

namespace sfxgen {

namespace {

Track Flesh(Rng& rng) {
  Track t = Thud(rng, 110, 0.05f);
  // At this pitch the wet layer's low-pass drops from 1200 to 300 Hz in 0.1 s, over the thud that
  // carries the weight of the blow.
  return t.Add(Squelch(rng, 0.2f, 300), 0, 0.9f);
}

Track Wood(Rng& rng) {
  Track t = Knock(rng, 480);
  // 0.12 s at 60 a second makes seven splinter snaps, starting just behind the knock.
  return t.Add(Crackle(rng, 0.12f, 60, 2600), 0.004f, 0.4f);
}

Track Metal(Rng& rng) {
  // The partials reach from about 900 to 12000 Hz, and the ring track lasts one second, four times
  // the ring time.
  Track t = Clank(rng, 900, 0.25f);
  Track spark = Noise(rng, 0.03f, kRate);
  Filter(spark, Pass::High, 4000, 0.7f);
  return t.Add(spark.Shape(Decay{0.0003f, 0.006f}), 0, 0.6f);
}

// Hard and dry: a bright crack, grit falling and a little dust.
Track Concrete(Rng& rng) {
  Track t = Noise(rng, 0.05f, kRate);
  Filter(t, Pass::High, 1500, 0.8f);
  t.Shape(Decay{0.0003f, 0.01f});
  t.Add(Thud(rng, 110, 0.025f), 0, 0.6f);
  // Fading the finished crackle as a whole makes later grit quieter, on top of each snap's random
  // gain.
  t.Add(Crackle(rng, 0.25f, 50, 3500).Shape(Decay{0.0f, 0.08f}), 0.01f, 0.5f);
  Track dust = PinkNoise(rng, 0.3f, kRate);
  Filter(dust, Pass::Band, 2500, 0.8f);
  return t.Add(dust.Shape(Decay{0.01f, 0.07f}), 0, 0.3f);
}

// The pane's crack, then shards ringing as they land.
Track Glass(Rng& rng) {
  Track t = Noise(rng, 0.08f, kRate);
  Filter(t, Pass::High, 3000, 0.8f);
  t.Shape(Decay{0.0003f, 0.02f});
  for (int i = 0; i < 14; ++i) {
    const float hz = rng.Range(2500, 7000), ring = rng.Range(0.04f, 0.12f);
    Track shard = Ring({{hz, 1, ring}, {hz * 1.73f, 0.5f, ring * 0.6f}}, ring * 4, kRate);
    // Multiplying two random values crowds the shards towards the crack, with a thinning tail up
    // to 0.45 s.
    t.Add(shard, rng.Range(0.0f, 0.45f) * rng.Unit(), rng.Range(0.15f, 0.5f));
  }
  return t;
}

Track Splat(Rng& rng) {
  Track t = Squelch(rng, 0.35f, 220);
  t.Add(Thud(rng, 80, 0.05f), 0, 0.6f);
  // The second squelch draws new noise and sits higher, so 0.06 s later it sounds like another
  // piece landing, not a repeat.
  return t.Add(Squelch(rng, 0.2f, 400), 0.06f, 0.5f);
}

// A blade through: a fast, bright slice and a wet edge.
Track Cut(Rng& rng) {
  Track t = Whoosh(rng, 0.13f, Sweep{6000, 1800, 0.13f}, 1.8f);
  // Starting at 0.06 s puts the wet layer near the middle of the 0.13 s slice, so the two overlap.
  return t.Add(Squelch(rng, 0.15f, 450), 0.06f, 0.6f);
}

}  // namespace

void MakeImpacts(Sounds& out) {
  // Each row ties an output path to the function that builds its sound, so a new impact needs both
  // a function taking `Rng&` and a row here.
  AddEffects(out, {
                      {"sfx/impact/flesh.wav", Flesh, 0.65f},
                      {"sfx/impact/wood.wav", Wood, 0.6f},
                      {"sfx/impact/metal.wav", Metal, 0.55f},
                      {"sfx/impact/concrete.wav", Concrete, 0.6f},
                      {"sfx/impact/glass.wav", Glass, 0.55f},
                      {"sfx/gore/splat.wav", Splat, 0.65f},
                      {"sfx/gore/cut.wav", Cut, 0.6f},
                  });
}

}  // namespace sfxgen
