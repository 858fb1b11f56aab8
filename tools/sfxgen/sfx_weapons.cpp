// Weapon sounds: shots tuned per weapon, the mechanics of reloading, spent shells, the explosion,
// the arrow's hit and the flamer's fire.
#include <cmath>

#include "tools/sfxgen/catalog.h"
#include "tools/sfxgen/recipes.h"
#include "tools/sfxgen/synth.h"

namespace sfxgen {

namespace {

// A firearm's report in four layers: the supersonic crack (bright noise, very short), the muzzle
// blast (low-passed noise), the thump felt in the chest (a falling sine) and the room's tail.
struct Gun {
  // Becomes part of the output path, which is also what SoundRng is given.
  const char* name;
  // Each tau is the time in which its layer falls by a factor e; Gunshot also derives the layer's
  // length from it.
  float crackHz, crackTau;
  float blastHz, blastTau;
  // The pitch the thump settles on; it starts three times higher.
  float thumpHz, thumpGain, thumpTau;
  float tailHz, tailTau, tailGain;
  float drive;
  float echoDelay;  // a far wall's slap, 0 for none
  float peak;
  // Last and defaulted, so rows for a single barrel can leave it out.
  int barrels = 1;  // fired together
};

// Rows are filled by position, so a new field in Gun must be matched here unless it goes at the
// end with a default.
const Gun kGuns[] = {
    {"pistol", 3200, 0.004f, 2600, 0.025f, 130, 0.7f, 0.04f, 1400, 0.12f, 0.25f, 1.5f, 0, 0.8f},
    {"revolver", 2600, 0.006f, 1900, 0.045f, 95, 0.9f, 0.07f, 1000, 0.22f, 0.35f, 2.0f, 0, 0.88f},
    {"smg", 3600, 0.003f, 3000, 0.018f, 150, 0.55f, 0.03f, 1600, 0.07f, 0.2f, 1.5f, 0, 0.75f},
    {"rifle", 3000, 0.005f, 2200, 0.04f, 105, 0.9f, 0.06f, 1100, 0.28f, 0.35f, 2.5f, 0, 0.88f},
    {"shotgun", 1800, 0.007f, 1200, 0.08f, 60, 0.9f, 0.1f, 650, 0.3f, 0.5f, 3.0f, 0, 0.93f},
    {"double", 1600, 0.008f, 1000, 0.1f, 52, 1.0f, 0.13f, 520, 0.38f, 0.6f, 3.5f, 0, 0.95f, 2},
    {"sniper", 4800, 0.012f, 2600, 0.05f, 80, 1.0f, 0.1f, 1500, 0.45f, 0.4f, 2.5f, 0.3f, 0.93f},
};

// The noise layers draw from one Rng in turn, so reordering them, or changing the length of an
// early one, changes the samples of those after it.
Track Gunshot(const Gun& g, Rng& rng) {
  // Eight taus long, so the envelope is down to about 0.03% at the cut. The pistol's crack lasts
  // 0.032 s.
  Track crack = Noise(rng, g.crackTau * 8, kRate);
  Filter(crack, Pass::High, g.crackHz, 0.9f);
  crack.Shape(Decay{0.0002f, g.crackTau});
  Track blast = Noise(rng, g.blastTau * 7, kRate);
  // The cutoff closes as the blast fades, so it darkens while it dies: the pistol's goes from 5200
  // Hz to 1040 Hz in 0.075 s.
  Filter(blast, Pass::Low, Sweep{g.blastHz * 2, g.blastHz * 0.4f, g.blastTau * 3}, 0.9f);
  blast.Shape(Decay{0.0008f, g.blastTau});
  Track thump = Tone(Wave::Sine, Sweep{g.thumpHz * 3, g.thumpHz, 0.03f}, g.thumpTau * 6, kRate);
  thump.Shape(Decay{0.001f, g.thumpTau});
  Track tail = PinkNoise(rng, g.tailTau * 6, kRate);
  Filter(tail, Pass::Low, Sweep{g.tailHz * 1.5f, g.tailHz * 0.5f, g.tailTau * 4}, 0.7f);
  tail.Shape(Decay{0.008f, g.tailTau});

  // Starts as short as the crack; each Add lengthens it as needed, so the tail usually sets the
  // final length.
  Track t = crack;
  t.Add(blast, 0, 1.2f).Add(thump, 0, g.thumpGain).Add(tail, 0.002f, g.tailGain);
  // Driven as a whole, so the loud blast squashes the quieter layers under it. The echo is added
  // afterwards and stays out of the saturation.
  Drive(t, g.drive);
  if (g.echoDelay > 0) {
    // The report rolling back from far walls, duller each time.
    Track far = t;
    // Filters a copy, so the direct shot keeps its brightness.
    Filter(far, Pass::Low, 1800, 0.7f);
    // With the sniper's 0.3 s delay, the copies land at 0.3, 0.69 and 1.08 s, with gains of 0.3,
    // 0.12 and 0.048.
    t.Add(Echo(far, g.echoDelay * 1.3f, 0.4f, 2), g.echoDelay, 0.3f);
  }
  return t;
}

// Barrels fired together go off a hair apart, so the blast is thicker, not doubled.
Track Shot(const Gun& g, Rng& rng) {
  Track t = Gunshot(g, rng);
  // Each further barrel is a new Gunshot with fresh noise, not a copy, 12 ms after the one before.
  // A single barrel skips the loop.
  for (int b = 1; b < g.barrels; ++b) t.Add(Gunshot(g, rng), 0.012f * static_cast<float>(b), 0.7f);
  return t;
}

Track Bow(Rng& rng) {
  Track string = Pluck(rng, 98, 0.6f, 0.985f, kRate);
  Filter(string, Pass::Low, 2200, 0.9f);
  // Chokes the string faster than its own damping would, leaving a twang instead of a held note.
  string.Shape(Decay{0.001f, 0.12f});
  Track slap = Thud(rng, 140, 0.02f);
  Track air = Whoosh(rng, 0.3f, Sweep{2600, 900, 0.3f}, 2.0f);
  return string.Add(slap, 0, 0.5f).Add(air, 0.01f, 0.6f);
}

Track Flamer(Rng& rng) {
  Track ignite = Whoosh(rng, 0.7f, Sweep{350, 1500, 0.35f}, 0.9f);
  // Shape returns a reference to the temporary from Flames, so t has to be a value that takes the
  // samples over before the temporary goes.
  Track t = Flames(rng, 0.9f, 1.2f).Shape(Adsr{0.06f, 0.2f, 0.7f, 0.4f, 0.45f});
  t.Add(ignite, 0, 1.4f);
  return t.Add(Click(rng, 1800, 0.02f), 0, 0.3f);
}

Track Rocket(Rng& rng) {
  Track t = Thud(rng, 60, 0.12f);
  Track burst = Noise(rng, 0.12f, kRate);
  Filter(burst, Pass::Low, 2500, 0.7f);
  t.Add(burst.Shape(Decay{0.001f, 0.03f}), 0, 0.8f);
  // The motor: a hiss that climbs as it leaves and fades with distance.
  Track motor = Noise(rng, 1.4f, kRate);
  // Both pieces give 3100 Hz at 0.25 s, so the cutoff turns without a jump, then drifts down to
  // about 2065 Hz by 1.4 s.
  Filter(
      motor, Pass::Band, [](float u) { return u < 0.25f ? 700 + 9600 * u : 3100 - 900 * (u - 0.25f); }, 1.2f);
  motor.Shape(Adsr{0.05f, 0.3f, 0.6f, 0.5f, 0.85f});
  Track rumble = PinkNoise(rng, 1.4f, kRate);
  Filter(rumble, Pass::Low, 300, 0.7f);
  rumble.Shape(Adsr{0.03f, 0.4f, 0.4f, 0.4f, 0.9f});
  t.Add(motor, 0.02f, 0.9f).Add(rumble, 0.02f, 1.2f);
  return Drive(t, 1.2f);
}

Track MagOut(Rng& rng) {
  Track t = Click(rng, 2400, 0.02f);
  t.Add(Scrape(rng, 0.09f, 1800), 0.02f, 0.6f);
  // Placed at 0.11 s, the scrape's start plus its 0.09 s, so the magazine slides and then knocks
  // free.
  return t.Add(Click(rng, 1500, 0.025f), 0.11f, 0.5f);
}

Track MagIn(Rng& rng) {
  Track t = Scrape(rng, 0.08f, 1600);
  // Quietens the scrape alone, since the clicks and the thud are added later.
  t.Scale(0.6f);
  t.Add(Click(rng, 1700, 0.03f), 0.08f).Add(Thud(rng, 260, 0.025f), 0.08f, 0.6f);
  return t.Add(Click(rng, 3000, 0.015f), 0.13f, 0.6f);
}

Track ShellInsert(Rng& rng) {
  Track t = Scrape(rng, 0.05f, 2800);
  t.Scale(0.5f);
  t.Add(Click(rng, 2000, 0.025f), 0.05f).Add(Thud(rng, 300, 0.015f), 0.05f, 0.4f);
  return t;
}

// Back and forward: two slides, two clacks, the second the heavier.
Track Pump(Rng& rng) {
  Track t = Scrape(rng, 0.07f, 1300);
  t.Scale(0.7f);
  t.Add(Click(rng, 1400, 0.035f), 0.07f).Add(Thud(rng, 200, 0.03f), 0.07f, 0.5f);
  // Each clack sits where its slide ends: 0.07 s for the first, 0.16 + 0.06 = 0.22 s for the
  // second. Move a slide and its clack must move too.
  t.Add(Scrape(rng, 0.06f, 1500), 0.16f, 0.7f);
  return t.Add(Click(rng, 1200, 0.04f), 0.22f, 1.2f).Add(Thud(rng, 170, 0.035f), 0.22f, 0.7f);
}

Track Bolt(Rng& rng) {
  Track t = Click(rng, 2600, 0.02f);
  t.Scale(0.6f);
  t.Add(Scrape(rng, 0.08f, 2000), 0.03f, 0.6f).Add(Click(rng, 1800, 0.03f), 0.11f);
  // Same timing rule as the first stroke: the slide from 0.2 s runs 0.07 s into the click at 0.27
  // s.
  t.Add(Scrape(rng, 0.07f, 2200), 0.2f, 0.6f).Add(Click(rng, 1500, 0.035f), 0.27f, 1.1f);
  return t.Add(Thud(rng, 220, 0.02f), 0.27f, 0.5f);
}

Track DryFire(Rng& rng) {
  Track t = Click(rng, 3200, 0.015f);
  return t.Add(Click(rng, 1600, 0.02f), 0.012f, 0.6f);
}

// Holstering one gun and drawing the other: cloth, then the new one's clicks.
Track Switch(Rng& rng) {
  Track t = Whoosh(rng, 0.16f, Sweep{1200, 2400, 0.16f}, 1.0f);
  t.Scale(0.5f);
  t.Add(Click(rng, 2200, 0.02f), 0.14f).Add(Click(rng, 1700, 0.025f), 0.21f, 0.8f);
  return t;
}

Track MagDrop(Rng& rng) {
  Track t = Thud(rng, 180, 0.04f);
  t.Add(Clank(rng, 650, 0.06f), 0, 0.6f);
  // The bounce, 0.11 s later and weaker than the first landing.
  return t.Add(Clank(rng, 700, 0.04f), 0.11f, 0.3f).Add(Thud(rng, 200, 0.02f), 0.11f, 0.4f);
}

Track ArrowHit(Rng& rng) {
  Track t = Knock(rng, 380);
  t.Add(Thud(rng, 150, 0.05f), 0, 0.7f);
  // The shaft quivers after it sticks.
  Track quiver = Pluck(rng, 190, 0.45f, 0.99f, kRate);
  Filter(quiver, Pass::Low, 1200, 0.7f);
  // The 22 Hz wobble swings between 0.2 and 1 under a falling curve. It stays above zero, so the
  // string's wave is never flipped.
  quiver.Shape([](float u) { return std::exp(-u / 0.12f) * (0.6f + 0.4f * std::sin(6.283f * 22 * u)); });
  return t.Add(quiver, 0.01f, 0.5f);
}

Track FireLoop(Rng& rng) {
  const float loop = 2.0f, fade = 0.25f;
  // Rendered 2.25 s long, one fade more than the loop, so that there is sound beyond the loop's
  // end to blend across the seam.
  return CrossfadeLoop(Flames(rng, loop + fade, 1.0f), loop, fade);
}

}  // namespace

void MakeWeapons(Sounds& out) {
  for (const Gun& g : kGuns) {
    const std::string path = std::string("sfx/weapons/") + g.name + "_shot.wav";
    // A new Rng for each gun, made from its path, so the draws of one gun do not shift those of
    // the next.
    Rng rng = SoundRng(path);
    out.push_back({path, Finish(Shot(g, rng), g.peak)});
  }
  AddEffects(out, {
                      {"sfx/weapons/bow_shot.wav", Bow, 0.7f},
                      {"sfx/weapons/flamer_shot.wav", Flamer, 0.8f},
                      {"sfx/weapons/rocket_shot.wav", Rocket, 0.9f},
                      {"sfx/weapons/mag_out.wav", MagOut, 0.5f},
                      {"sfx/weapons/mag_in.wav", MagIn, 0.55f},
                      {"sfx/weapons/shell_insert.wav", ShellInsert, 0.5f},
                      {"sfx/weapons/pump.wav", Pump, 0.6f},
                      {"sfx/weapons/bolt.wav", Bolt, 0.55f},
                      {"sfx/weapons/dry_fire.wav", DryFire, 0.4f},
                      {"sfx/weapons/switch.wav", Switch, 0.45f},
                      {"sfx/weapons/shell_drop.wav", [](Rng& rng) { return Tinkle(rng, 3300, 3, 0.12f); }, 0.35f},
                      {"sfx/weapons/mag_drop.wav", MagDrop, 0.5f},
                      {"sfx/weapons/explosion.wav", [](Rng& rng) { return Explosion(rng, 2.0f, 1.0f); }, 0.95f},
                      {"sfx/weapons/arrow_hit.wav", ArrowHit, 0.6f},
                  });
  // Kept out of the table because it ends in FinishLoop, which takes a list of tracks, and not in
  // a plain effect's finish.
  Rng rng = SoundRng("sfx/weapons/fire_loop.wav");
  out.push_back({"sfx/weapons/fire_loop.wav", FinishLoop({FireLoop(rng)}, 0.6f)});
}

}  // namespace sfxgen
