/*
 * Builds the catalog by passing one list through the families in a fixed order, which is also the
 * order of the result.
 */
#include "tools/sfxgen/catalog.h"

namespace sfxgen {

// Hashes the path byte by byte into the seed, so renaming a sound also changes its randomness. The
// cast keeps a negative char from spreading its sign over the upper bits.
Rng SoundRng(std::string_view path) {
  uint64_t h = 1469598103934665603ull;
  for (char c : path) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return Rng(h);
}

void AddEffects(Sounds& out, std::initializer_list<Effect> effects) {
  for (const Effect& e : effects) {
    Rng rng = SoundRng(e.path);
    out.push_back({e.path, Finish(e.make(rng), e.peak)});
  }
}

Sounds MakeAll() {
  Sounds out;
  MakeWeapons(out);
  MakePlayer(out);
  MakeZombies(out);
  MakeImpacts(out);
  MakeHouse(out);
  MakeInterface(out);
  MakeSword(out);
  MakeCards(out);
  MakeMusic(out);
  return out;
}

}  // namespace sfxgen
