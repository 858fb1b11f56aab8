// The sound catalog: every effect and music loop the generator makes, named by the resource path the
// game loads it by (for example "sfx/weapons/pistol_shot.wav"), in a fixed order. Each sound draws
// its randomness from a seed made of its own path, so changing one never changes another.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sfxgen/clip.h"
#include "tools/sfxgen/track.h"

namespace sfxgen {

struct Sound {
  std::string path;
  Clip clip;
};

using Sounds = std::vector<Sound>;

// The random source of the sound at `path`.
Rng SoundRng(std::string_view path);

// A one-shot effect of a family: its path, how it is made, and its loudness as a peak level (see
// Finish).
struct Effect {
  const char* path;
  Track (*make)(Rng& rng);
  float peak;
};
// Makes each effect with its own random source and appends it finished.
void AddEffects(Sounds& out, std::initializer_list<Effect> effects);

// Each family appends its sounds.
void MakeWeapons(Sounds& out);
void MakePlayer(Sounds& out);
void MakeZombies(Sounds& out);
void MakeImpacts(Sounds& out);
void MakeHouse(Sounds& out);
void MakeInterface(Sounds& out);
void MakeSword(Sounds& out);
void MakeCards(Sounds& out);
void MakeMusic(Sounds& out);

// All families, in catalog order.
Sounds MakeAll();

}  // namespace sfxgen
