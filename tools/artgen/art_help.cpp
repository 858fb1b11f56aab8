// The zombie main menu's help pictures: the pages of the picture book that explains how to play
// and one picture per mode for the modes screen. Small cartoon scenes in the house's colours,
// drawn at 320 x 180 and shown stretched over their frame.
#include <string>

#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

constexpr int kHelpW = 320, kHelpH = 180;
// The figures and doors are placed by their height above this line. Since y grows downwards,
// higher up means subtracting from it, and the 30 rows below are floorboards.
constexpr float kHelpFloor = 150;

// Wallpaper with a faint stripe, and the boards below it.
Canvas HelpRoom(Rgba wall, Rgba floor) {
  Canvas c(kHelpW, kHelpH);
  // RoundRect takes a centre and half sizes, so this covers y 0 to 150 and runs well past both
  // sides of the canvas. The stripes are 12 pixels wide, in pairs that repeat each 24.
  c.Fill(RoundRect({kHelpW / 2.0f, kHelpFloor / 2}, kHelpW, kHelpFloor / 2, 0),
         [=](P p) { return static_cast<int>(p.x) % 24 < 12 ? wall : Shade(wall, 0.94f); });
  c.Fill(RoundRect({kHelpW / 2.0f, (kHelpFloor + kHelpH) / 2}, kHelpW, (kHelpH - kHelpFloor) / 2, 0), floor);
  // Drawn last so that it covers the seam between wall and floor.
  c.Fill(RoundRect({kHelpW / 2.0f, kHelpFloor}, kHelpW, 1.5f, 0), Shade(floor, 0.6f));
  return c;
}

// A standing figure with its feet at (x, kHelpFloor); `zombie` hunches it forward, arms out.
void HelpFigure(Canvas& c, float x, Rgba body, Rgba skin, bool zombie, float facing = 1) {
  // The legs stay put while the body moves by half the lean and the head by all of it. `facing` is
  // 1 or -1 and multiplies the lengths, so another value would also change the reach of the arms;
  // it has no effect on a figure that isn't a zombie.
  const float lean = zombie ? 6 * facing : 0;
  c.DrawToon(Capsule({x - 5, kHelpFloor - 4}, {x - 3, kHelpFloor - 30}, 4), Style(Shade(body, 0.7f), 1.5f, 3));
  c.DrawToon(Capsule({x + 5, kHelpFloor - 4}, {x + 3, kHelpFloor - 30}, 4), Style(Shade(body, 0.7f), 1.5f, 3));
  c.DrawToon(RoundRect({x + lean / 2, kHelpFloor - 46}, 10, 18, 4), Style(body, 1.5f, 4));
  c.DrawToon(Circle({x + lean, kHelpFloor - 72}, 9), Style(skin, 1.5f, 4));
  if (zombie)
    c.DrawToon(Capsule({x + lean, kHelpFloor - 56}, {x + lean + 22 * facing, kHelpFloor - 58}, 3.5f),
               Style(skin, 1.5f, 2));
}

// The player with a gun held out towards `facing`.
void HelpShooter(Canvas& c, float x, float facing = 1) {
  // No `facing` is passed on because an upright figure looks the same both ways; only the arm and
  // the gun below turn.
  HelpFigure(c, x, Hex(0x3d5a80), Hex(0xe8c39e), false);
  c.DrawToon(Capsule({x, kHelpFloor - 56}, {x + 18 * facing, kHelpFloor - 56}, 3.5f), Style(Hex(0xe8c39e), 1.5f, 2));
  c.DrawToon(RoundRect({x + 24 * facing, kHelpFloor - 58}, 8, 3.5f, 1), Style(Hex(0x2b2b2b), 1.5f, 2));
}

void HelpZombie(Canvas& c, float x, float facing = -1) { HelpFigure(c, x, Hex(0x6b4f3a), Hex(0x8fb573), true, facing); }

void HelpArrow(Canvas& c, P from, P to, Rgba colour) {
  c.Fill(Capsule(from, to, 4), colour);
  // The head is chosen by x alone, so arrows are meant to run level, and equal x counts as
  // pointing left. The tip goes 8 pixels past `to`: an arrow from 120 to 70 has its head's base at
  // 72 and its tip at 62.
  const float dx = to.x > from.x ? -10.0f : 10.0f;
  c.Fill(Polygon({{to.x + dx * 0.2f, to.y - 10},
                  {to.x + dx * 0.2f, to.y + 10},
                  {to.x + (to.x > from.x ? 8.0f : -8.0f), to.y}}),
         colour);
}

void HelpCoin(Canvas& c, P at) {
  c.DrawToon(Circle(at, 9), Style(Hex(0xf2c14e), 1.5f, 3));
  c.Fill(RoundRect(at, 1.5f, 5, 1), Hex(0xb8862b));
}

void HelpHeart(Canvas& c, P at, Rgba colour) {
  // The parts are joined before drawing so that one outline runs round the whole heart. `at` is
  // near its widest part, with the point 15 below.
  c.DrawToon(Union(Union(Circle({at.x - 6, at.y - 3}, 7), Circle({at.x + 6, at.y - 3}, 7)),
                   Polygon({{at.x - 12.5f, at.y}, {at.x + 12.5f, at.y}, {at.x, at.y + 15}})),
             Style(colour, 1.5f, 3));
}

void HelpDoor(Canvas& c, float x, bool boarded) {
  c.DrawToon(RoundRect({x, kHelpFloor - 40}, 20, 40, 2), Style(Hex(0x7a4b2a), 2, 4));
  c.Fill(Circle({x + 12, kHelpFloor - 38}, 2.5f), Hex(0xe0c060));
  // The boards go on after the door and its knob, and reach 4 pixels past the door on each side.
  if (boarded) {
    c.DrawToon(Capsule({x - 24, kHelpFloor - 60}, {x + 24, kHelpFloor - 45}, 4), Style(Hex(0xa8783f), 1.5f, 2));
    c.DrawToon(Capsule({x - 24, kHelpFloor - 25}, {x + 24, kHelpFloor - 40}, 4), Style(Hex(0xa8783f), 1.5f, 2));
  }
}

// The bullet's path from the muzzle to a head, with a splash of blood there.
void HelpShot(Canvas& c, P from, P to) {
  c.Fill(Capsule(from, to, 1), Hex(0xfff2a0, 0.8f));
  // The five spots sit at x offsets -2, 2, 6, -2, 2 and y offsets -3, -3, 0, 0, 3, so the splash
  // leans to the right of the hit.
  for (int i = 0; i < 5; ++i)
    c.Fill(Circle({to.x + 4.0f * (i % 3) - 2, to.y + 3.0f * (i / 2) - 3}, 2.5f), Hex(0xa01515));
}

// Walk, kick and the on-screen buttons.
Canvas HelpPageMove() {
  Canvas c = HelpRoom(Hex(0x8a8fa8), Hex(0x6b5a48));
  HelpShooter(c, 160);
  HelpArrow(c, {120, 60}, {70, 60}, Hex(0xf2e8c9));
  HelpArrow(c, {200, 60}, {250, 60}, Hex(0xf2e8c9));
  // Centred at 166 with radius 11, the buttons span 155 to 177 and stay on the boards, clear of
  // the player's feet.
  for (float x : {30.0f, 80.0f}) c.DrawToon(Circle({x, 166}, 11), Style(Hex(0xdddddd, 0.8f), 1.5f, 3));
  c.DrawToon(Circle({290, 166}, 11), Style(Hex(0xe07a5f, 0.9f), 1.5f, 3));
  return c;
}

// Aim and shoot: head hits pay the most.
Canvas HelpPageShoot() {
  Canvas c = HelpRoom(Hex(0x9a8a78), Hex(0x5e4c3c));
  HelpShooter(c, 70);
  HelpZombie(c, 240);
  // The target is the zombie's head: it stands at 240 and leans 6 to the left, which gives 234,
  // and the head is 72 above the floor. The ring and the mark above it use the same numbers, so
  // moving the zombie means changing them all.
  HelpShot(c, {96, kHelpFloor - 58}, {234, kHelpFloor - 72});
  c.Stroke(Circle({234, kHelpFloor - 72}, 16), 2.5f, Hex(0xff4040));
  c.Fill(Capsule({234, kHelpFloor - 96}, {234, kHelpFloor - 90}, 1.2f), Hex(0xff4040));
  return c;
}

// Money from hits buys weapons and lives.
Canvas HelpPageStore() {
  Canvas c(kHelpW, kHelpH);
  // This page has no wall or floor, so it fills the whole canvas itself instead of starting from
  // HelpRoom.
  c.Fill(RoundRect({kHelpW / 2.0f, kHelpH / 2.0f}, kHelpW, kHelpH, 0), Hex(0x2a2430));
  c.DrawToon(RoundRect({100, 90}, 70, 50, 8), Style(Hex(0x4a4458), 2, 5));
  c.DrawToon(RoundRect({100, 88}, 40, 9, 2), Style(Hex(0x3a3a3a), 1.5f, 3));
  c.DrawToon(RoundRect({76, 104}, 8, 14, 2), Style(Hex(0x5a3a22), 1.5f, 3));
  for (int i = 0; i < 5; ++i) HelpCoin(c, {200.0f + 18 * i, 60.0f + 6 * (i % 2)});
  HelpHeart(c, {230, 120}, Hex(0xd64545));
  HelpHeart(c, {270, 120}, Hex(0xd64545));
  return c;
}

// Doors lead to rooms; a cleared room's door is boarded up.
Canvas HelpPageDoors() {
  Canvas c = HelpRoom(Hex(0x7f8c74), Hex(0x5a4a3a));
  HelpDoor(c, 70, true);
  HelpDoor(c, 170, false);
  // Facing -1 turns the gun towards the doors, and the arrow ends above the one that isn't
  // boarded.
  HelpShooter(c, 250, -1);
  HelpArrow(c, {225, 50}, {190, 50}, Hex(0xf2e8c9));
  return c;
}

// The name serves twice: it picks the scene in HelpModePicture and becomes part of the picture's
// file name.
struct HelpMode {
  const char* name;
  Rgba wall, floor;
};

// One picture per mode of the modes screen.
Canvas HelpModePicture(const std::string& mode, Rgba wall, Rgba floor) {
  // The room comes first and each branch paints its scene over it. A name that matches no branch
  // gets the range's targets, which is how "Range" is drawn, so a new mode needs both a row in
  // kModes and a branch here.
  Canvas c = HelpRoom(wall, floor);
  if (mode == "Corridors") {
    HelpDoor(c, 60, true);
    HelpDoor(c, 150, false);
    HelpShooter(c, 230);
  } else if (mode == "Waves") {
    HelpShooter(c, 50);
    for (float x : {150.0f, 230.0f})
      c.DrawToon(RoundRect({x, kHelpFloor - 45}, 6, 45, 2), Style(Hex(0xa8783f), 1.5f, 2));
    HelpZombie(c, 190);
    HelpZombie(c, 280);
  } else if (mode == "Crowd") {
    HelpShooter(c, 50);
    // The spacing of 28 equals a zombie's lean plus its reach (6 + 22), so each one's hands end at
    // the x of the zombie in front.
    for (int i = 0; i < 6; ++i) HelpZombie(c, 150.0f + 28 * i);
  } else if (mode == "Rescue") {
    HelpShooter(c, 50);
    HelpFigure(c, 160, Hex(0xc9a227), Hex(0xe8c39e), false);
    HelpZombie(c, 260);
    HelpHeart(c, {160, 40}, Hex(0x5fbf6a));
  } else if (mode == "Stage") {
    // The curtains are painted before the figures so that the figures stand in front of them.
    c.Fill(RoundRect({kHelpW / 2.0f, 20}, kHelpW, 20, 0), Hex(0x8a1c1c));
    for (float x : {20.0f, 300.0f}) c.Fill(RoundRect({x, 80}, 20, 80, 0), Hex(0x8a1c1c));
    HelpShooter(c, 80);
    HelpZombie(c, 230);
  } else if (mode == "Barricade") {
    HelpShooter(c, 60);
    // The feet move right from 150 to 168 while the tops move left from 170 to 158, so the planks
    // cross: the first leans right, the third is upright and the last leans left.
    for (int i = 0; i < 4; ++i)
      c.DrawToon(Capsule({150.0f + 6 * i, kHelpFloor}, {170.0f - 4 * i, kHelpFloor - 80}, 5),
                 Style(Hex(0xa8783f), 1.5f, 2));
    HelpZombie(c, 230);
    HelpZombie(c, 270);
  } else if (mode == "Training") {
    HelpShooter(c, 60);
    c.DrawToon(Capsule({240, kHelpFloor}, {240, kHelpFloor - 40}, 3), Style(Hex(0x8a6a4a), 1.5f, 2));
    c.DrawToon(RoundRect({240, kHelpFloor - 62}, 14, 24, 5), Style(Hex(0xd8c8a0), 1.5f, 3));
    c.Stroke(Circle({240, kHelpFloor - 66}, 8), 2, Hex(0xc03030));
  } else if (mode == "Fight") {
    // This zombie is turned to face right, against the default, so that the two close in on the
    // player from both sides.
    HelpZombie(c, 50, 1);
    HelpShooter(c, 160);
    HelpZombie(c, 270);
  } else {  // the range
    HelpShooter(c, 60);
    for (float x : {170.0f, 230.0f, 290.0f}) {
      c.DrawToon(Circle({x, 80}, 16), Style(Hex(0xf2f2f2), 1.5f, 3));
      c.Fill(Circle({x, 80}, 10), Hex(0xc03030));
      c.Fill(Circle({x, 80}, 4), Hex(0xf2f2f2));
    }
  }
  return c;
}

}  // namespace

void DrawHelp(Pictures& out) {
  out.push_back({"art/help/page1.png", HelpPageMove()});
  out.push_back({"art/help/page2.png", HelpPageShoot()});
  out.push_back({"art/help/page3.png", HelpPageStore()});
  out.push_back({"art/help/page4.png", HelpPageDoors()});
  static const HelpMode kModes[] = {
      {"Corridors", Hex(0x8a8fa8), Hex(0x6b5a48)}, {"Waves", Hex(0xc8c8e0), Hex(0x948aa0)},
      {"Crowd", Hex(0x9a7070), Hex(0x5a4038)},     {"Rescue", Hex(0x8ab08a), Hex(0x5a6a48)},
      {"Stage", Hex(0x3a2a3a), Hex(0x6a4a30)},     {"Barricade", Hex(0x9a8a6a), Hex(0x5e4c3c)},
      {"Training", Hex(0xa0a8b0), Hex(0x707070)},  {"Fight", Hex(0x806a8a), Hex(0x4a3a48)},
      {"Range", Hex(0xb0a890), Hex(0x6a6050)},
  };
  // The name goes into the path unchanged, so "Waves" gives art/help/mode_Waves.png; renaming a
  // row renames its file too.
  for (const HelpMode& m : kModes)
    out.push_back({std::string("art/help/mode_") + m.name + ".png", HelpModePicture(m.name, m.wall, m.floor)});
}

}  // namespace artgen
