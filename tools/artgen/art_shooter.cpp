// The shooter's pictures: the player character (torso, head, leg, arm), every weapon of the table
// in its flip-book frames (idle, shot kick, reload, bolt or pump) with their magazines, shells,
// arrows, rockets, flames and explosions, the Range's boards and rack, and the touch buttons.
//
// Weapon pictures share one layout: 48 pixels high, the hand on the grip at (30, 30), the bore at
// y = 18 from the top and the muzzle at the right edge; the game finds the shoulder, the arms and
// the muzzle from the width alone.
#include <cmath>
#include <string>

#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

// Paints the character, weapons, effects, range pieces and touch buttons, which DrawShooter
// appends to the caller's list under their file names. A weapon frame is a GunState handed to Gun:
// AddGunFrames fills in one state per frame, and Gun turns the numbers into shifted, dropped or
// rotated parts. Box, RotBox and Part let the weapons be written as corner coordinates with one
// shared line style. The flame, fire and explosion painters take a frame number that sets both
// their random seed and their size or outline, so each frame has its own fixed look.
const Rgba kSteel = Hex(0x4a5059), kDark = Hex(0x2a2d32), kWood = Hex(0x7a4e2c), kOlive = Hex(0x566038),
           kBrass = Hex(0xd0a040), kRed = Hex(0xb0302a);

// How a weapon looks in one frame.
struct GunState {
  // The defaults describe a gun at rest, which is why the idle frame passes an empty state. A
  // weapon reads just the fields it has moving parts for and ignores the rest: shell matters to
  // the shotgun alone, open to the double.
  float kick = 0;    // pixels the gun is pushed back
  float magOut = 0;  // 0 seated .. 1 gone
  float pump = 0;    // pump or bolt travel 0..1
  float open = 0;    // break-action opening 0..1
  float loaded = 1;  // bow arrow / rocket in the tube 0..1
  float shell = -1;  // a shell on its way into the tube 0..1 (-1: none)
};

// Turns p about c. Because y grows downwards, a positive angle is clockwise on screen: a point to
// the right of c moves to below it at 90 degrees.
P Rot(P p, P c, float deg) {
  const float a = deg * kPi / 180, s = std::sin(a), co = std::cos(a);
  const P d = p - c;
  return {c.x + d.x * co - d.y * s, c.y + d.x * s + d.y * co};
}

// Converts opposite corners to the centre and half sizes RoundRect wants: Box(12, 58, 48, 66)
// becomes centre (30, 62) with halves 18 and 4. The first corner must be the upper left, or the
// half sizes come out negative.
Sdf Box(float x0, float y0, float x1, float y1, float r = 1.5f) {
  return RoundRect({(x0 + x1) / 2, (y0 + y1) / 2}, (x1 - x0) / 2, (y1 - y0) / 2, r);
}

// Corners are listed in order around the rectangle, so the polygon's edges do not cross after
// turning. Unlike Box, it has no corner radius.
Sdf RotBox(float x0, float y0, float x1, float y1, P c, float deg) {
  return Polygon({Rot({x0, y0}, c, deg), Rot({x1, y0}, c, deg), Rot({x1, y1}, c, deg), Rot({x0, y1}, c, deg)});
}

// Fixes the middle Style value at 1.6 so that the parts of all weapons match; callers vary just
// the colour and bevel.
void Part(Canvas& c, const Sdf& s, Rgba colour, float bevel = 3) { c.DrawToon(s, Style(colour, 1.6f, bevel)); }

// Everything left of the grip moves with the kick too: the whole picture is drawn shifted.
Canvas Gun(const std::string& kind, const GunState& st) {
  // The muzzle points right, so recoil is a shift to the left: a kick of 3 turns X(30) into 27. A
  // new part must pass its x values through X, or it would stay behind while the rest recoils.
  const float k = -st.kick;
  auto X = [k](float x) { return x + k; };
  if (kind == "pistol") {
    Canvas c(80, 48);
    // At magOut = 1 the magazine's top is at 30 + 22 = 52, below the 48-pixel canvas, so it has
    // left the picture. It is drawn before the grip, which hides its upper part while it is
    // seated.
    const float mag = st.magOut * 22;
    Part(c, Box(X(24), 30 + mag, X(33), 45 + mag), kDark);  // magazine base
    Part(c, RoundPolygon({{X(22), 22}, {X(34), 22}, {X(32), 42}, {X(21), 42}}, 2), Hex(0x5a4030));
    c.Stroke(RoundRect({X(40), 26}, 5, 4, 3), 2, kDark);
    Part(c, Box(X(20), 18, X(70), 24), kDark);
    // The slide runs back up to 8 pixels over a frame that stays still.
    Part(c, Box(X(18 - st.pump * 8), 10, X(78 - st.pump * 8), 19), kSteel, 4);
    c.Fill(Box(X(72), 7, X(74), 10, 0.5f), kDark);
    return c;
  }
  if (kind == "revolver") {
    Canvas c(96, 48);
    Part(c, RoundPolygon({{X(22), 22}, {X(34), 22}, {X(30), 44}, {X(18), 42}}, 3), kWood);
    c.Stroke(RoundRect({X(40), 27}, 5, 4, 3), 2, kDark);
    Part(c, Box(X(26), 12, X(52), 25), kSteel);
    Part(c, Box(X(48), 13, X(94), 21), kSteel, 3);
    Part(c, Box(X(50), 21, X(76), 25), kDark);
    // The cylinder drops by 12 at most, so its centre goes from y 19 to 31 and it stays in view,
    // unlike the pistol's magazine. The chamber dots use the same drop to move with it.
    const float drop = st.magOut * 12;
    Part(c, RoundRect({X(42), 19 + drop}, 9, 7, 3), Hex(0x5d646e));
    for (int i = 0; i < 3; ++i) c.Fill(Circle({X(36.0f + i * 6), 19 + drop}, 1.6f), kDark);
    c.Fill(Box(X(26), 8, X(30), 12, 1), kDark);  // hammer
    return c;
  }
  if (kind == "smg") {
    Canvas c(110, 48);
    const float mag = st.magOut * 26;
    Part(c, Box(X(50), 24 + mag, X(60), 46 + mag), kDark);
    Part(c, Box(X(2), 14, X(16), 22), kDark);
    Part(c, RoundPolygon({{X(24), 24}, {X(34), 24}, {X(34), 42}, {X(25), 42}}, 2), kDark);
    Part(c, Box(X(14), 10, X(90), 25), kSteel, 4);
    Part(c, Box(X(88), 14, X(108), 20), kDark);
    c.Fill(Box(X(60 - st.pump * 10), 8, X(66 - st.pump * 10), 11, 1), kDark);  // charging handle
    return c;
  }
  if (kind == "rifle") {
    Canvas c(160, 48);
    const float mag = st.magOut * 28;
    // The receiver is drawn later and covers the magazine's top edge at y 24, so the seated
    // magazine appears to go into it.
    Part(c, RoundPolygon({{X(72), 24 + mag}, {X(84), 24 + mag}, {X(90), 44 + mag}, {X(78), 46 + mag}}, 2), kDark);
    Part(c, RoundPolygon({{X(0), 14}, {X(22), 14}, {X(24), 24}, {X(2), 30}}, 2), kDark);
    Part(c, RoundPolygon({{X(26), 24}, {X(35), 24}, {X(33), 42}, {X(25), 42}}, 2), kDark);
    Part(c, Box(X(22), 10, X(112), 25), kOlive, 4);
    Part(c, Box(X(96), 19, X(130), 25), kDark);
    Part(c, Box(X(110), 14, X(158), 20), kDark);
    c.Fill(Box(X(64 - st.pump * 14), 7, X(72 - st.pump * 14), 10, 1), kDark);
    c.Fill(Box(X(40), 5, X(60), 10, 1), Hex(0x202328));  // rail sight
    return c;
  }
  if (kind == "shotgun") {
    Canvas c(170, 48);
    Part(c, RoundPolygon({{X(0), 16}, {X(24), 14}, {X(26), 24}, {X(2), 32}}, 2), kWood);
    Part(c, RoundPolygon({{X(26), 24}, {X(35), 24}, {X(33), 40}, {X(25), 40}}, 2), kWood);
    Part(c, Box(X(24), 11, X(80), 25), kDark, 4);
    Part(c, Box(X(78), 12, X(168), 19), kSteel, 3);
    Part(c, Box(X(78), 20, X(150), 25), kDark);
    const float pump = st.pump * 16;
    Part(c, Box(X(96 - pump), 19, X(128 - pump), 28, 3), kWood);
    // The grooves subtract the same pump distance as the wooden grip, so they travel with it.
    for (int i = 0; i < 5; ++i)
      c.Fill(Box(X(100.0f + i * 5 - pump), 20, X(102.0f + i * 5 - pump), 27, 0.5f), Hex(0x5a3a20));
    // A negative value means no shell. Otherwise it rises from y 40 to y 26, just under the
    // receiver's lower edge at 25, as the value goes from 0 to 1.
    if (st.shell >= 0) {
      const float y = 40 - st.shell * 14;
      Part(c, Box(X(56), y, X(70), y + 6, 1.5f), kRed);
      c.Fill(Box(X(54), y, X(57), y + 6, 0.5f), kBrass);
    }
    return c;
  }
  if (kind == "double") {
    Canvas c(160, 48);
    Part(c, RoundPolygon({{X(0), 16}, {X(24), 14}, {X(26), 24}, {X(2), 32}}, 2), kWood);
    Part(c, RoundPolygon({{X(26), 24}, {X(35), 24}, {X(33), 40}, {X(25), 40}}, 2), kWood);
    Part(c, Box(X(24), 11, X(62), 25), kSteel, 4);
    // The pivot is at the receiver's lower front edge. It goes through X like the corners do;
    // otherwise a kicked gun would turn about the wrong point. Positive degrees swing the muzzle
    // down, 28 at fully open.
    const P hinge{X(62), 24};
    const float deg = st.open * 28;
    Part(c, RotBox(X(60), 11, X(158), 16.5f, hinge, deg), kDark, 2);
    Part(c, RotBox(X(60), 17, X(158), 22.5f, hinge, deg), kDark, 2);
    Part(c, RotBox(X(70), 22, X(112), 28, hinge, deg), kWood, 2);
    return c;
  }
  if (kind == "sniper") {
    Canvas c(190, 48);
    const float mag = st.magOut * 24;
    Part(c, Box(X(64), 24 + mag, X(76), 38 + mag), kDark);
    Part(c, RoundPolygon({{X(0), 14}, {X(24), 14}, {X(28), 24}, {X(2), 34}}, 2), Hex(0x3c4a30));
    Part(c, RoundPolygon({{X(26), 24}, {X(35), 24}, {X(33), 40}, {X(25), 40}}, 2), Hex(0x3c4a30));
    Part(c, Box(X(24), 12, X(112), 25), Hex(0x3c4a30), 4);
    Part(c, Box(X(110), 15, X(188), 20), kDark);
    Part(c, Box(X(44), 2, X(96), 10, 3), kDark);  // scope
    c.Fill(Circle({X(95), 6}, 3), Hex(0x6fb6e8));
    const float bolt = st.pump * 16;
    Part(c, Capsule({X(40 - bolt), 14}, {X(36 - bolt), 26}, 2.2f), kSteel);
    return c;
  }
  if (kind == "bow") {
    Canvas c(60, 48);
    // The riser and limbs, bent more as the string is drawn.
    const float draw = st.loaded * 10;
    // Thirteen points from y 2 to y 46 trace the curve, and capsules join neighbouring points,
    // their round ends hiding the joints.
    std::vector<P> limb;
    for (int i = 0; i <= 12; ++i) {
      const float t = static_cast<float>(i) / 12, y = 2 + t * 44;
      const float bend = std::sin(t * kPi) * (10 - draw * 0.3f);
      limb.push_back({44 + bend, y});
    }
    for (size_t i = 0; i + 1 < limb.size(); ++i) c.Fill(Capsule(limb[i], limb[i + 1], 2.4f), kWood);
    // The string is two straight lines meeting at this point. It moves from x 42 with nothing
    // loaded to x 32 when fully drawn, at the bore height of 18.
    const P string{42 - draw, 18};
    c.Fill(Capsule({44, 2}, string, 0.7f), Hex(0xe8e0d0));
    c.Fill(Capsule(string, {44, 46}, 0.7f), Hex(0xe8e0d0));
    // Below this threshold the bow has no arrow, so the first reload frame, with loaded at 0,
    // shows a bare string.
    if (st.loaded > 0.05f) {
      const float tail = string.x;
      c.Fill(Capsule({tail, 18}, {tail + 26 * st.loaded + 4, 18}, 0.9f), Hex(0xc8a070));
      c.Fill(
          Polygon({{tail + 26 * st.loaded + 4, 15}, {tail + 26 * st.loaded + 10, 18}, {tail + 26 * st.loaded + 4, 21}}),
          kSteel);
    }
    return c;
  }
  if (kind == "flamer") {
    Canvas c(150, 48);
    const float tank = st.magOut * 24;
    // The tank moves down by up to 24, which takes its top from y 27 to 51 and out of the picture.
    Part(c, RoundRect({X(58), 35 + tank}, 20, 8, 7), kRed, 4);
    Part(c, RoundPolygon({{X(26), 24}, {X(35), 24}, {X(33), 40}, {X(25), 40}}, 2), kDark);
    Part(c, Box(X(14), 12, X(120), 24), kSteel, 4);
    Part(c, Box(X(118), 14, X(148), 22), kDark);
    c.Fill(Circle({X(146), 24}, 2.5f), Hex(0x4aa8ff, 0.9f));
    return c;
  }
  // rocket
  Canvas c(170, 48);
  // Control reaches this point for "rocket" and also for a kind that matched no branch above, so a
  // misspelt name is drawn as a launcher.
  Part(c, RoundPolygon({{X(26), 26}, {X(35), 26}, {X(33), 42}, {X(25), 42}}, 2), kDark);
  Part(c, RoundPolygon({{X(86), 26}, {X(95), 26}, {X(93), 40}, {X(85), 40}}, 2), kDark);
  Part(c, Box(X(0), 8, X(150), 28, 3), kOlive, 5);
  Part(c, Box(X(40), 2, X(56), 8, 1), kDark);
  if (st.loaded > 0) {
    // The warhead starts to the right of its seat and slides left as loaded grows: at 3/7 it is
    // still about 17 pixels out, at 1 it is seated.
    const float out = (1 - st.loaded) * 30;
    Part(c,
         Polygon({{X(148 + out), 9}, {X(160 + out), 12}, {X(168 + out), 18}, {X(160 + out), 24}, {X(148 + out), 27}}),
         Hex(0x7d8a5a));
  }
  return c;
}

// Families other than the rifle and pistol share the plain box at the end, including those without
// a magazine, because AddGunFrames writes a magazine picture for each family.
Canvas Magazine(const std::string& kind) {
  if (kind == "rifle") {
    Canvas c(20, 26);
    Part(c, RoundPolygon({{3, 2}, {13, 2}, {18, 22}, {8, 24}}, 2), kDark);
    return c;
  }
  if (kind == "pistol") {
    Canvas c(12, 20);
    Part(c, Box(2, 2, 10, 18), kDark);
    return c;
  }
  Canvas c(14, 24);
  Part(c, Box(2, 2, 12, 22), kDark);
  return c;
}

Canvas Shell(int w, int h, Rgba body, bool hull) {
  Canvas c(w, h);
  c.DrawToon(Box(1, 1, static_cast<float>(w - 1), static_cast<float>(h - 1), 1), Style(body, 1, 2));
  // The brass base covers the bottom 4 pixels inside the 1-pixel margin: y 13 to 17 on the
  // 18-pixel shotgun shell.
  if (hull)
    c.Fill(Box(1, static_cast<float>(h) - 5, static_cast<float>(w - 1), static_cast<float>(h - 1), 0.5f), kBrass);
  return c;
}

Canvas Flame(int frame) {
  Canvas c(72, 40);
  Rng r(300 + frame);
  for (int i = 0; i < 7; ++i) {
    // Circles grow and fade from left to right, pale yellow for the first two, orange for the next
    // two, then red. The random draws happen in order, x before y, so adding or swapping one
    // changes the whole picture.
    const float x = 6 + i * 9 + r.Range(-2, 2), y = 20 + r.Range(-4, 4), s = 6 + i * 1.6f + frame;
    c.Fill(Circle({x, y}, s), Hex(i < 2 ? 0xfff2a0 : (i < 4 ? 0xffa030 : 0xe04818), 0.85f - i * 0.07f));
  }
  return c;
}

Canvas FireBlob(int frame) {
  Canvas c(40, 40);
  Rng r(400 + frame);
  // The layers go from the wide red base to the small pale core, so the brightest must be last.
  // Separate seed ranges, 410 and 420, give the two outlines different ripples.
  c.Fill(Wobble(Ellipse({20, 26}, 14, 10), 410 + frame, 6, 3), Hex(0xe04818, 0.9f));
  c.Fill(Wobble(Ellipse({20, 22}, 9, 12), 420 + frame, 5, 3), Hex(0xffa030, 0.95f));
  c.Fill(Ellipse({20 + r.Range(-2, 2), 24}, 4, 6), Hex(0xfff2a0));
  return c;
}

Canvas Explosion(int frame) {
  Canvas c(160, 160);
  // Progress runs from 1/6 at frame 0 to 1 at frame 5, and the radius from about 29 to 75, which
  // stays within the 80 pixels from centre to edge.
  const float t = (frame + 1) / 6.0f;
  const float rad = 20 + 55 * t;
  Rng r(500 + frame);
  c.Fill(Circle({80, 80}, rad), Hex(0x3a3030, 0.5f * (1.2f - t)));
  for (int i = 0; i < 9; ++i) {
    // Nine puffs stand 40 degrees apart, each turned by up to half a radian so the ring looks
    // uneven. Their colour changes from orange to brown at frame 2, where t reaches 0.5.
    const float a = i * 2 * kPi / 9 + r.Range(0, 0.5f);
    const P at{80 + std::cos(a) * rad * 0.45f, 80 + std::sin(a) * rad * 0.45f};
    c.Fill(Circle(at, rad * 0.42f * (1.1f - t * 0.5f)), Hex(t < 0.5f ? 0xffa030 : 0x8a5030, 0.85f * (1.1f - t)));
  }
  // The bright core appears in frames 0 to 3; by frame 3 its opacity has fallen to about 0.23.
  if (t < 0.7f) c.Fill(Circle({80, 80}, rad * 0.45f), Hex(0xfff2a0, 0.9f - t));
  return c;
}

Canvas Arrow() {
  Canvas c(70, 10);
  c.Fill(Capsule({4, 5}, {60, 5}, 1.0f), Hex(0xc8a070));
  c.Fill(Polygon({{58, 1}, {69, 5}, {58, 9}}), kSteel);
  c.Fill(Polygon({{2, 1}, {12, 5}, {2, 9}}), Hex(0xd04040));
  return c;
}

Canvas Rocket() {
  Canvas c(44, 16);
  Part(c, Box(2, 4, 30, 12, 2), Hex(0x7d8a5a));
  Part(c, Polygon({{30, 3}, {42, 8}, {30, 13}}), Hex(0x5d6a3a));
  c.Fill(Polygon({{0, 1}, {8, 5}, {8, 11}, {0, 15}}), kDark);
  return c;
}

// --- the character ---

Canvas Torso() {
  Canvas c(60, 72);
  c.DrawToon(RoundPolygon({{14, 6}, {46, 6}, {50, 66}, {10, 66}}, 5), Style(Hex(0x3f5a7a), 2.5f, 8));
  c.Fill(Box(12, 58, 48, 66, 2), Hex(0x2b2b30));  // belt
  c.Fill(Box(27, 58, 33, 66, 1), kBrass);
  // A capsule with almost no radius gives the stroke a line to follow, ending 2 pixels above the
  // belt.
  c.Stroke(Capsule({30, 10}, {30, 56}, 0.1f), 1.2f, Hex(0x2e4258));
  return c;
}

Canvas Head() {
  Canvas c(44, 48);
  c.DrawToon(Ellipse({21, 26}, 15, 17), Style(Hex(0xe0b088), 2.5f, 7));
  // The head looks right, the way the weapons point: the visor and eye lie right of the face's
  // centre. The cap goes over the face, then the visor over the cap.
  c.DrawToon(RoundPolygon({{5, 18}, {36, 8}, {38, 18}, {8, 22}}, 3), Style(Hex(0x3a4a30), 2, 4));  // cap
  c.Fill(Box(24, 16, 42, 20, 1.5f), Hex(0x2c3a24));                                                // visor
  c.Fill(Circle({29, 26}, 2), Hex(0x1d1a1f));
  c.Fill(Capsule({26, 36}, {33, 35}, 1), Hex(0x8a5040));
  return c;
}

Canvas Leg() {
  Canvas c(26, 84);
  c.DrawToon(RoundPolygon({{6, 4}, {20, 4}, {19, 70}, {7, 70}}, 3), Style(Hex(0x4a4636), 2, 5));
  c.DrawToon(RoundPolygon({{4, 70}, {20, 70}, {24, 80}, {4, 80}}, 2), Style(Hex(0x2a2420), 2, 3));
  return c;
}

Canvas Arm() {
  Canvas c(44, 14);
  c.DrawToon(Capsule({6, 7}, {34, 7}, 5), Style(Hex(0x3f5a7a), 2, 3));
  // The hand is at the right end and is drawn second to cover the end of the sleeve.
  c.DrawToon(Circle({37, 7}, 5), Style(Hex(0xe0b088), 2, 3));
  return c;
}

// --- the Range ---

Canvas TargetBody() {
  Canvas c(56, 78);
  c.DrawToon(RoundRect({28, 39}, 26, 37, 8), Style(Hex(0xe8dcc0), 2.5f, 6));
  // Rings measure 21 by 24, 14 by 16 and 7 by 8, all centred on the red spot.
  for (int i = 3; i >= 1; --i) c.Stroke(Ellipse({28, 36}, 7.0f * i, 8.0f * i), 2, Hex(0x303030, 0.7f));
  c.Fill(Circle({28, 36}, 4), kRed);
  return c;
}

Canvas TargetHead() {
  Canvas c(40, 40);
  c.DrawToon(Circle({20, 20}, 18), Style(Hex(0xe8dcc0), 2.5f, 6));
  c.Stroke(Circle({20, 20}, 9), 2, Hex(0x303030, 0.7f));
  c.Fill(Circle({20, 20}, 3), kRed);
  return c;
}

Canvas Post() {
  Canvas c(14, 110);
  c.DrawToon(Box(3, 2, 11, 108, 2), Style(kWood, 2, 3));
  return c;
}

Canvas HitMark() {
  Canvas c(14, 14);
  c.Fill(Wobble(Circle({7, 7}, 4.5f), 77, 2, 1.5f), Hex(0x3a2a1a, 0.85f));
  c.Fill(Circle({7, 7}, 2.2f), Hex(0x100c08));
  return c;
}

Canvas Rack() {
  Canvas c(210, 280);
  c.DrawToon(RoundRect({105, 140}, 102, 137, 10), Style(Hex(0x5e3e24), 3, 8));
  // The five rails are 45 pixels apart, the last at y 220 to 224.
  for (int i = 0; i < 5; ++i) c.Fill(Box(12, 40.0f + i * 45, 198, 44.0f + i * 45, 1), Hex(0x3c2614));
  return c;
}

Canvas RackHighlight() {
  Canvas c(110, 46);
  c.Stroke(RoundRect({55, 23}, 52, 20, 8), 3, Hex(0xffd24a, 0.9f));
  return c;
}

Canvas WallPost() {
  Canvas c(60, 560);
  c.DrawToon(Box(2, 2, 58, 558, 3), Style(Hex(0x6a6a70), 3, 10),
             [](P p) { return Mix(Hex(0x75757c), Hex(0x5a5a60), Fbm(9, p.x, p.y, 18)); });
  return c;
}

// --- touch buttons ---

Canvas RoundButton(const char* icon) {
  Canvas c(120, 120);
  Toon t = Style(Hex(0x2c3440, 0.7f), 3, 10);
  t.outline = Hex(0xd9c79c);
  c.DrawToon(Circle({60, 60}, 56), t);
  const Rgba ink = Hex(0xf0e6cc);
  // Copying the name into a string makes the comparisons below compare text, not pointers, so icon
  // must not be null. A name that matches none of them gives a plain disc without a symbol.
  const std::string k = icon;
  if (k == "left") c.Fill(Polygon({{34, 60}, {74, 34}, {74, 86}}), ink);
  if (k == "right") c.Fill(Polygon({{86, 60}, {46, 34}, {46, 86}}), ink);
  if (k == "kick") {
    c.Fill(RoundPolygon({{34, 36}, {50, 36}, {60, 66}, {88, 70}, {88, 84}, {44, 84}}, 3), ink);
  }
  if (k == "reload") {
    // The upper right quarter is cut out of the disc to make room for the arrowhead.
    c.Stroke(Subtract(Circle({60, 60}, 26), Box(60, 20, 100, 60, 0)), 7, ink);
    c.Fill(Polygon({{74, 40}, {96, 44}, {82, 62}}), ink);
  }
  if (k == "switch") {
    c.Fill(Polygon({{30, 48}, {70, 48}, {70, 36}, {92, 54}, {70, 72}, {70, 60}, {30, 60}}), ink);
    // This is the first arrow turned half way round about (60, 66): its tip at (92, 54) becomes
    // (28, 78).
    c.Fill(Polygon({{90, 72}, {50, 72}, {50, 60}, {28, 78}, {50, 96}, {50, 84}, {90, 84}}), Hex(0xd9c79c));
  }
  if (k == "use") {
    c.Fill(RoundPolygon(
               {{46, 86}, {46, 50}, {52, 44}, {58, 50}, {58, 36}, {64, 30}, {70, 36}, {70, 52}, {78, 54}, {80, 86}}, 3),
           ink);
  }
  return c;
}

// The art name picks the folder, and the family picks the drawing.
void AddGunFrames(Pictures& out, const std::string& art, const std::string& family) {
  const std::string dir = "art/weapons/" + art + "/";
  out.push_back({dir + "idle.png", Gun(family, {})});
  // The gun is thrown back at once and settles over three frames, ready for the idle picture at 0.
  const float kicks[] = {3, 2, 1};
  for (int i = 0; i < 3; ++i) {
    GunState s;
    s.kick = kicks[i];
    out.push_back({dir + "shot_" + std::to_string(i) + ".png", Gun(family, s)});
  }
  // The magazine drops, stays out for two frames and returns by the same steps, so the reload
  // starts and ends seated.
  const float travel[] = {0, 0.33f, 0.66f, 1, 1, 0.66f, 0.33f, 0};
  for (int i = 0; i < 8; ++i) {
    GunState s;
    // The shotgun repeats 0, 1/3, 2/3, 1, which loads two shells in eight frames. The double opens
    // through 0, 0.5, 1, holds, and closes to 0 by the last frame. Bow and rocket count up in
    // sevenths to fully loaded.
    if (family == "shotgun")
      s.shell = static_cast<float>(i % 4) / 3.0f;
    else if (family == "double")
      s.open = i < 4 ? std::min(1.0f, i / 2.0f) : std::min(1.0f, (7 - i) / 2.0f);
    else if (family == "bow" || family == "rocket")
      s.loaded = static_cast<float>(i) / 7.0f;
    else
      s.magOut = travel[i];
    out.push_back({dir + "reload_" + std::to_string(i) + ".png", Gun(family, s)});
  }
  // The bolt goes back fully by the third frame and is partly returned in the fourth. A family
  // that does not read pump gets four pictures equal to idle, so the set of file names is the same
  // for each weapon.
  const float pump[] = {0.2f, 0.7f, 1, 0.4f};
  for (int i = 0; i < 4; ++i) {
    GunState s;
    s.pump = pump[i];
    out.push_back({dir + "bolt_" + std::to_string(i) + ".png", Gun(family, s)});
  }
  out.push_back({dir + "magazine.png", Magazine(family)});
}

}  // namespace

void DrawShooter(Pictures& out) {
  out.push_back({"art/player/torso.png", Torso()});
  out.push_back({"art/player/head.png", Head()});
  out.push_back({"art/player/leg.png", Leg()});
  out.push_back({"art/player/arm.png", Arm()});
  // Each name serves as both folder and drawing kind, so a new one needs its own branch in Gun.
  for (const char* family :
       {"pistol", "revolver", "smg", "rifle", "shotgun", "double", "sniper", "bow", "flamer", "rocket"})
    AddGunFrames(out, family, family);
  out.push_back({"art/weapons/shell_small.png", Shell(5, 9, kBrass, false)});
  out.push_back({"art/weapons/shell_rifle.png", Shell(5, 15, kBrass, false)});
  out.push_back({"art/weapons/shell_shotgun.png", Shell(8, 18, kRed, true)});
  out.push_back({"art/weapons/arrow.png", Arrow()});
  out.push_back({"art/weapons/rocket_projectile.png", Rocket()});
  for (int i = 0; i < 4; ++i) out.push_back({"art/fx/flame_" + std::to_string(i) + ".png", Flame(i)});
  for (int i = 0; i < 4; ++i) out.push_back({"art/fx/fire_blob_" + std::to_string(i) + ".png", FireBlob(i)});
  // The count of six must agree with the divisor in Explosion, which brings t to 1 on the last
  // frame.
  for (int i = 0; i < 6; ++i) out.push_back({"art/fx/explosion_" + std::to_string(i) + ".png", Explosion(i)});
  out.push_back({"art/range/target_body.png", TargetBody()});
  out.push_back({"art/range/target_head.png", TargetHead()});
  out.push_back({"art/range/post.png", Post()});
  out.push_back({"art/range/hit_mark.png", HitMark()});
  out.push_back({"art/range/rack.png", Rack()});
  out.push_back({"art/range/rack_highlight.png", RackHighlight()});
  out.push_back({"art/range/wall_post.png", WallPost()});
  // These names must match the ones RoundButton compares against, and they also form the file
  // names.
  for (const char* b : {"left", "right", "kick", "reload", "switch", "use"})
    out.push_back({std::string("art/ui/btn_") + b + ".png", RoundButton(b)});
}

}  // namespace artgen
