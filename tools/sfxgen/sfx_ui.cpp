// Interface sounds.
#include "tools/sfxgen/catalog.h"
#include "tools/sfxgen/recipes.h"
#include "tools/sfxgen/synth.h"

namespace sfxgen {

namespace {

// A button: a crisp tick with a soft pitched body, short enough for fast tapping.
Track ButtonClick(Rng& rng) {
  Track t = Click(rng, 3000, 0.012f);
  Track body = Tone(Wave::Sine, Sweep{1400, 900, 0.03f}, 0.04f, kRate);
  return t.Add(body.Shape(Decay{0.001f, 0.008f}), 0, 0.5f);
}

}  // namespace

void MakeInterface(Sounds& out) { AddEffects(out, {{"sfx/ui/click.wav", ButtonClick, 0.45f}}); }

}  // namespace sfxgen
