// The house: doors, barricades, mines, repairs and money.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "tools/sfxgen/catalog.h"
#include "tools/sfxgen/recipes.h"
#include "tools/sfxgen/synth.h"

namespace sfxgen {

namespace {

// A hinge creaking: a buzzing tone that sticks and slips, through the door's wooden resonances.
Track DoorOpen(Rng& rng) {
  const float len = 0.9f;
  Track wobble = Noise(rng, len, kRate);
  Filter(wobble, Pass::Low, 6, 0.7f);
  const float w = 1 / std::max(1e-6f, wobble.Peak());
  auto pitch = [&wobble, w](float t) {
    const size_t i = std::min(wobble.size() - 1, static_cast<size_t>(t * kRate));
    return 95 + 60 * t + 25 * wobble[i] * w;
  };
  Track creak = Tone(Wave::Saw, pitch, len, kRate);
  Track body(len, kRate);
  for (auto [hz, q] : {std::pair{900.0f, 5.0f}, std::pair{1800.0f, 6.0f}, std::pair{3100.0f, 8.0f}}) {
    Track b = creak;
    body.Add(Filter(b, Pass::Band, hz, q));
  }
  // Stick-slip: the creak comes in pulses.
  body.Shape([len](float t) {
    const float pulse = 0.55f + 0.45f * std::sin(6.283f * (7 + 5 * t) * t);
    return pulse * std::sin(3.14159f * std::min(1.0f, t / len));
  });
  Track t = Click(rng, 1500, 0.03f);
  return t.Add(body, 0.04f, 0.8f);
}

// A locked handle: three rattles against the latch and the door knocking in its frame.
Track DoorLocked(Rng& rng) {
  Track t;
  for (float at : {0.0f, 0.09f, 0.19f}) {
    t.Add(Click(rng, 1300, 0.03f), at);
    t.Add(Clank(rng, 1100, 0.03f), at, 0.25f);
    t.Add(Knock(rng, 200), at, 0.5f);
  }
  return t;
}

Track BarricadeHit(Rng& rng) {
  Track t = Thud(rng, 85, 0.1f);
  t.Add(Knock(rng, 260), 0, 0.9f);
  return t.Add(Splinter(rng, 0.2f), 0.005f, 0.35f);
}

Track BarricadeBreak(Rng& rng) {
  // Mostly the crash of splitting boards; the blow itself only underneath.
  Track t = Splinter(rng, 0.9f);
  t.Add(Splinter(rng, 0.6f), 0.07f, 0.8f).Add(Thud(rng, 60, 0.12f), 0, 0.3f);
  // Loose boards landing.
  for (float at : {0.3f, 0.45f, 0.62f}) t.Add(Knock(rng, rng.Range(180, 320)), at, rng.Range(0.4f, 0.7f));
  return Drive(t, 1.0f);
}

Track MineBeep(Rng&) {
  Track t;
  for (float at : {0.0f, 0.16f}) {
    Track beep = Tone(Wave::Sine, 1760, 0.08f, kRate);
    beep.Add(Tone(Wave::Square, 1760, 0.08f, kRate), 0, 0.15f);
    t.Add(beep.Shape(Adsr{0.004f, 0.02f, 0.8f, 0.06f, 0.015f}), at);
  }
  return t;
}

Track MineExplode(Rng& rng) {
  Track t = Click(rng, 2500, 0.02f);
  t.Add(Explosion(rng, 2.2f, 1.25f), 0.01f);
  // Shrapnel and bits of the case coming down.
  for (int i = 0; i < 5; ++i)
    t.Add(Tinkle(rng, rng.Range(1800, 3200), 2, 0.08f), rng.Range(0.35f, 1.1f), rng.Range(0.04f, 0.1f));
  return t;
}

// A hammer on a nail: knocks with the metal head's ring.
Track Repair(Rng& rng) {
  Track t;
  for (float at : {0.0f, 0.26f, 0.52f}) {
    t.Add(Knock(rng, 340), at);
    t.Add(Clank(rng, 1900, 0.05f), at, 0.3f);
  }
  return t;
}

// Two bright notes, the second a fourth up and ringing.
Track CoinChime(Rng&) {
  Track t;
  for (auto [midi, at, ring] : {std::tuple{83.0f, 0.0f, 0.05f}, std::tuple{88.0f, 0.06f, 0.16f}}) {
    const float hz = Hz(midi);
    Track square = Tone(Wave::Square, hz, ring * 7, kRate);
    Filter(square, Pass::Low, 5000, 0.7f);
    square.Shape(Decay{0.002f, ring});
    t.Add(square, at, 0.5f).Add(Ring({{hz, 1, ring * 1.5f}, {hz * 2.0f, 0.4f, ring}}, ring * 9, kRate), at, 0.6f);
  }
  return t;
}

// Buying: a till's ratchet, its bell and coins.
Track Buy(Rng& rng) {
  Track t;
  for (int i = 0; i < 4; ++i) t.Add(Click(rng, 2400, 0.015f), 0.025f * static_cast<float>(i), 0.5f);
  t.Add(Ring({{2093, 1, 0.35f}, {4186, 0.4f, 0.2f}, {5650, 0.2f, 0.1f}}, 1.2f, kRate), 0.1f, 0.6f);
  return t.Add(CoinChime(rng), 0.18f, 0.5f).Add(Tinkle(rng, 4200, 3, 0.06f), 0.12f, 0.3f);
}

}  // namespace

void MakeHouse(Sounds& out) {
  AddEffects(out, {
                      {"sfx/house/door_open.wav", DoorOpen, 0.55f},
                      {"sfx/house/door_locked.wav", DoorLocked, 0.55f},
                      {"sfx/house/barricade_hit.wav", BarricadeHit, 0.75f},
                      {"sfx/house/barricade_break.wav", BarricadeBreak, 0.85f},
                      {"sfx/house/mine_beep.wav", MineBeep, 0.45f},
                      {"sfx/house/mine_explode.wav", MineExplode, 0.95f},
                      {"sfx/house/repair.wav", Repair, 0.6f},
                      {"sfx/house/buy.wav", Buy, 0.6f},
                      {"sfx/house/coin.wav", CoinChime, 0.55f},
                  });
}

}  // namespace sfxgen
