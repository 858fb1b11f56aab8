// The card duel: dealing, flipping, winning and losing.
#include "tools/sfxgen/catalog.h"
#include "tools/sfxgen/recipes.h"
#include "tools/sfxgen/sequencer.h"
#include "tools/sfxgen/synth.h"

namespace sfxgen {

namespace {

// A card sliding off the deck across the felt, and its tap as it lands.
Track Deal(Rng& rng) {
  Track t = Whoosh(rng, 0.14f, Sweep{4500, 2500, 0.14f}, 1.0f);
  Track tap = Noise(rng, 0.03f, kRate);
  Filter(tap, Pass::Band, 1800, 1.5f);
  return t.Add(tap.Shape(Decay{0.0005f, 0.006f}), 0.12f, 0.7f);
}

// The card's edge lifting, then the snap as it turns over.
Track Flip(Rng& rng) {
  Track t = Whoosh(rng, 0.06f, Sweep{3000, 5000, 0.06f}, 1.5f);
  t.Scale(0.5f);
  Track snap = Noise(rng, 0.03f, kRate);
  Filter(snap, Pass::High, 2000, 0.8f);
  return t.Add(snap.Shape(Decay{0.0003f, 0.005f}), 0.05f).Add(Click(rng, 1200, 0.02f), 0.05f, 0.4f);
}

Track CardsWin(Rng&) {
  Song s;
  s.bpm = 180, s.bars = 1;
  s.parts.push_back({Instrument::Pluck, Line("c5 e5 g5 c6 - e6 - -", 0.5f), 1.0f, 0, 0.3f});
  s.parts.push_back({Instrument::Bell, Line(". . . c6 - e6 - -", 0.5f, 0, 0.6f), 0.7f});
  return RenderOnce(s);
}

// Falling by half steps, slow and sagging: the last note droops.
Track Lose(Rng&) {
  Song s;
  s.bpm = 110, s.bars = 1, s.echoFeedback = 0;
  s.parts.push_back({Instrument::Organ, Line("g4 f#4 f4 e4 - -", 0.5f), 1.0f});
  s.parts.push_back({Instrument::Bass, Line("c3 b2 bb2 a2 - -", 0.5f, 0, 0.5f), 0.6f});
  return RenderOnce(s);
}

}  // namespace

void MakeCards(Sounds& out) {
  AddEffects(out, {
                      {"sfx/cards/deal.wav", Deal, 0.45f},
                      {"sfx/cards/flip.wav", Flip, 0.45f},
                      {"sfx/cards/win.wav", CardsWin, 0.65f},
                      {"sfx/cards/lose.wav", Lose, 0.6f},
                  });
}

}  // namespace sfxgen
