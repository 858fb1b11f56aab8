// The art catalog: every picture the generator draws, named by the resource path the game loads it by
// (for example "art/zombie/skin1/head.png"), in a fixed order. Drawing is deterministic: the same
// program always gives the same pixels.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

struct Picture {
  std::string path;
  Canvas canvas;
};

using Pictures = std::vector<Picture>;

// The colours of one zombie skin: its folder under art/zombie/ and the seed of its mottling.
struct ZombieSkin {
  const char* folder;
  Rgba skin, shirt, trousers, shoes, hair;
  uint32_t seed;
};
// Appends the body parts of one skin (head, torsos, pelvis, limbs, hands, feet).
void DrawZombieSkin(Pictures& out, const ZombieSkin& s);

// Each family appends its pictures.
void DrawZombies(Pictures& out);
void DrawZombieKinds(Pictures& out);
void DrawEffects(Pictures& out);
void DrawRooms(Pictures& out);
void DrawHouse(Pictures& out);
void DrawInterface(Pictures& out);
void DrawWeapons(Pictures& out);
void DrawMenus(Pictures& out);
void DrawCards(Pictures& out);
void DrawShooter(Pictures& out);
void DrawSword(Pictures& out);
void DrawGore(Pictures& out);
void DrawShell(Pictures& out);
void DrawHelp(Pictures& out);
void DrawCrowd(Pictures& out);
void DrawBarricade(Pictures& out);
void DrawTraining(Pictures& out);

// All families, in catalog order.
Pictures DrawAll();

// Every picture on one page over a checker board, enlarged `zoom` times (nearest pixel), for review.
// Not loaded by the game.
Canvas ContactSheet(const Pictures& pictures, int pageWidth = 1600, int zoom = 2);

}  // namespace artgen
