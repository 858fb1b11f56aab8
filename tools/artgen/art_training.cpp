// The training yard: the straw dummy (post, sack body, sack head), the zombie icon of the
// training settings, two night skies that slide behind the yard, the fence strip that repeats
// along it, the snow on the ground, snowflakes, a snowman and crates, the thrown club and the
// settings screen's backdrop.
#include <cmath>

#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

// DrawTraining calls a helper for each picture and appends the returned Canvas with its path to
// the caller's list. Helpers that come in variants, such as the skies, fences, flakes and crates,
// take colours, a seed or a size and run once per variant. Scattered details come from an Rng
// created inside the helper with a constant seed, so no random state passes between pictures.
// Within one helper the draws follow each other, and an extra one shifts what comes after it.
// Shapes are painted from back to front.
const Rgba kStraw = Hex(0xc9a75a), kSack = Hex(0xb99466), kRope = Hex(0x6b4a2a);
const Rgba kTrainingWood = Hex(0x6e4a2c);

// Builds a cloth pattern for DrawToon. The lambda copies base and seed, because it is used after
// this function has returned and its parameters are gone.
Pattern Weave(Rgba base, uint32_t seed) {
  return [=](P p) {
    // The product of sines lies between -1 and 1, so `cross` stays within 0 to 1. Threads repeat
    // about every 4.8 pixels (2 pi / 1.3).
    const float cross = 0.5f + 0.5f * std::sin(p.x * 1.3f) * std::sin(p.y * 1.3f);
    return Mix(Shade(base, 0.9f + 0.15f * cross), Shade(base, 1.1f), Fbm(seed, p.x, p.y, 14) * 0.6f);
  };
}

Canvas DummyPost() {
  Canvas c(48, 190);
  // The grain noise is sampled ten times denser across than along the post, which gives long
  // upright streaks.
  c.DrawToon(RoundRect({24, 92}, 7, 90, 2), Style(kTrainingWood, 2, 3),
             [](P p) { return Mix(kTrainingWood, Shade(kTrainingWood, 1.2f), Fbm(81, p.x * 3, p.y * 0.3f, 9)); });
  c.DrawToon(RoundRect({24, 178}, 22, 8, 3), Style(Shade(kTrainingWood, 0.8f), 2, 3));  // the foot
  c.DrawToon(RoundRect({24, 30}, 20, 5, 2), Style(Shade(kTrainingWood, 0.9f), 2, 2));   // the shoulder bar
  return c;
}

// The target is painted from the largest ring to the smallest, radii 21, 14 and 7 in red, pale and
// red; in the other order the big disc would cover the rest.
Canvas DummyBody() {
  Canvas c(96, 120);
  Sdf sack = RoundRect({48, 60}, 40, 54, 16);
  c.DrawToon(sack, Style(kSack, 2, 8), Weave(kSack, 82));
  for (float y : {22.0f, 98.0f}) c.Fill(RoundRect({48, y}, 40, 3.5f, 1.5f), kRope);
  // A painted target on the chest.
  for (int ring = 3; ring >= 1; --ring)
    c.Fill(Circle({48, 58}, 7.0f * ring), ring % 2 ? Hex(0xa8322a, 0.85f) : Hex(0xe8dcc0, 0.85f));
  // Straw sticking out of the seams.
  Rng rng(83);
  for (int i = 0; i < 14; ++i) {
    // Odd straws start at row 8 and point up, even ones at row 112 and point down. The sack spans
    // rows 6 to 114, so each straw is rooted 2 pixels inside and ends beyond the seam.
    const float x = rng.Range(12, 84), top = i % 2 ? 8.0f : 112.0f;
    c.Fill(Capsule({x, top}, {x + rng.Range(-5, 5), top + (i % 2 ? -6.0f : 6.0f)}, 1.2f), kStraw);
  }
  return c;
}

Canvas DummyHead() {
  Canvas c(64, 64);
  c.DrawToon(Circle({32, 32}, 26), Style(kSack, 2, 7), Weave(kSack, 84));
  for (P eye : {P{22, 28}, P{42, 28}}) {
    c.Fill(Capsule(eye + P{-5, -5}, eye + P{5, 5}, 1.6f), Hex(0x2a1a12));
    c.Fill(Capsule(eye + P{-5, 5}, eye + P{5, -5}, 1.6f), Hex(0x2a1a12));
  }
  c.Fill(Capsule({20, 44}, {44, 44}, 1.6f), Hex(0x2a1a12));
  // Five stitches across the mouth, at 22, 27, 32, 37 and 42. These floats are exact, so the last
  // one does pass the <= test.
  for (float x = 22; x <= 42; x += 5) c.Fill(Capsule({x, 41}, {x, 47}, 1.0f), Hex(0x2a1a12));
  c.Fill(RoundRect({32, 58}, 12, 4, 2), kRope);
  return c;
}

Canvas ZombieIcon() {
  Canvas c(64, 100);
  const Rgba skin = Hex(0x8fa86a), shirt = Hex(0x5b6f8a);
  c.DrawToon(RoundRect({32, 66}, 17, 22, 7), Style(shirt, 2, 5));
  c.DrawToon(Capsule({18, 52}, {2, 62}, 5), Style(skin, 2, 3));  // the arm reaching out
  c.DrawToon(Capsule({46, 52}, {62, 58}, 5), Style(skin, 2, 3));
  // The legs start at row 84 and overlap the shirt, which ends at row 88, so no gap opens between
  // them.
  for (float x : {24.0f, 40.0f}) c.DrawToon(RoundRect({x, 92}, 6, 8, 2), Style(Hex(0x3b3b44), 2, 2));
  c.DrawToon(Circle({32, 26}, 16), Style(skin, 2, 5));
  for (P eye : {P{26, 24}, P{38, 24}}) c.Fill(Circle(eye, 3), Hex(0xe8e070));
  c.Fill(Capsule({25, 35}, {39, 33}, 1.6f), Hex(0x3a1a12));
  return c;
}

// A night sky: gradient, stars, a moon and long clouds; `seed` varies the stars and clouds.
Canvas NightSky(Rgba top, Rgba bottom, Rgba cloud, uint32_t seed) {
  constexpr int kSkyW = 1600, kSkyH = 560;
  Canvas c(kSkyW, kSkyH);
  // RoundRect takes half sizes, so passing the full size makes the shape twice as large as the
  // canvas and keeps its edges out of the picture.
  c.Fill(RoundRect({kSkyW / 2.0f, kSkyH / 2.0f}, kSkyW, kSkyH, 0), [=](P p) { return Mix(top, bottom, p.y / kSkyH); });
  // Stars, moon and clouds draw from this one generator in turn; changing the number of stars also
  // moves the moon and the clouds.
  Rng rng(seed);
  for (int i = 0; i < 160; ++i)
    c.Fill(Circle({rng.Range(0, kSkyW), rng.Range(0, kSkyH * 0.7f)}, rng.Range(0.6f, 1.6f)),
           Hex(0xf4f0dc, rng.Range(0.4f, 0.9f)));
  // These ranges keep the halo of radius 70 inside the canvas: at the highest position, row 70, it
  // just touches the top.
  const P moon{rng.Range(300, 1300), rng.Range(70, 140)};
  c.Fill(Circle(moon, 70), Hex(0xf2e8c8, 0.08f));
  c.Fill(Circle(moon, 42), Hex(0xf2ead2));
  c.Fill(Circle(moon + P{12, -8}, 9), Hex(0xd8cca8));
  c.Fill(Circle(moon + P{-14, 12}, 6), Hex(0xd8cca8));
  for (int i = 0; i < 9; ++i) {
    const P at{rng.Range(0, kSkyW), rng.Range(120, 380)};
    // The clouds come last and are partly clear, so the moon shines through where they cross it.
    // Adding i to the seed gives each its own outline.
    c.Fill(Wobble(Ellipse(at, rng.Range(120, 260), rng.Range(14, 28)), seed + i, 60, 10), WithAlpha(cloud, 0.55f));
  }
  return c;
}

// One piece of the yard's fence with a bare tree; the pieces repeat end to end. Two skins.
Canvas FenceStrip(Rgba board, Rgba dark, uint32_t seed) {
  Canvas c(512, 240);
  Rng rng(seed);
  // The tree is painted first so that the fence stands in front of its trunk.
  c.Fill(TaperedCapsule({360, 240}, {352, 30}, 11, 3), dark);
  for (int b = 0; b < 6; ++b) {
    // Branches climb from row 200 to row 60 in steps of 28, even ones to the left and odd ones to
    // the right.
    const float y = 200.0f - b * 28, side = b % 2 ? 1.0f : -1.0f;
    c.Fill(TaperedCapsule({356, y}, {356 + side * rng.Range(50, 110), y - rng.Range(20, 50)}, 4, 1), dark);
  }
  // 16 pickets fit because 512 is a multiple of 32. The last centre is 488 and the next piece's
  // first is 512 + 8 = 520, so the spacing holds across the join; a new step must divide the width
  // too.
  for (int x = 8; x < 512; x += 32)
    c.DrawToon(
        RoundPolygon({{x - 12.0f, 236}, {x + 12.0f, 236}, {x + 12.0f, 122}, {x + 0.0f, 108}, {x - 12.0f, 122}}, 2),
        Style(Shade(board, rng.Range(0.85f, 1.1f)), 2, 3));
  // The rails come after the pickets to cross in front of them, and they span the full width to
  // meet those of the next piece.
  for (float y : {146.0f, 206.0f}) c.DrawToon(RoundRect({256, y}, 256, 6, 1), Style(Shade(board, 0.8f), 2, 2));
  // Snow caps on the pickets.
  for (int x = 8; x < 512; x += 32) c.Fill(Ellipse({x + 0.0f, 112}, 11, 4), Hex(0xe8eef4, 0.9f));
  return c;
}

Canvas Flake(float radius) {
  // The halo reaches 1.5 pixels past the radius, and the extra 4 leaves at least half a pixel
  // around it. Radius 2.5 gives 9 pixels, radius 4 gives 12.
  const int size = static_cast<int>(std::ceil(radius * 2 + 4));
  Canvas c(size, size);
  const P mid{size / 2.0f, size / 2.0f};
  c.Fill(Circle(mid, radius + 1.5f), Hex(0xffffff, 0.25f));
  c.Fill(Circle(mid, radius), Hex(0xf6f8ff));
  return c;
}

Canvas Cudgel() {
  Canvas c(30, 120);
  // The radius grows from 5 at the bottom to 11 at the top, so the grip is the lower end.
  c.DrawToon(TaperedCapsule({15, 112}, {15, 16}, 5, 11), Style(kTrainingWood, 2, 4),
             [](P p) { return Mix(kTrainingWood, Shade(kTrainingWood, 1.25f), Fbm(86, p.x, p.y * 0.4f, 8)); });
  for (P knot : {P{11, 30}, P{19, 46}, P{12, 62}}) c.Fill(Circle(knot, 2.2f), Shade(kTrainingWood, 0.6f));
  return c;
}

Canvas TrainingBackdrop() {
  constexpr int kBackW = 640, kBackH = 360;
  Canvas c(kBackW, kBackH);
  c.Fill(RoundRect({kBackW / 2.0f, kBackH / 2.0f}, kBackW, kBackH, 0),
         [](P p) { return Mix(Hex(0x1a2236), Hex(0x0b0d14), p.y / kBackH); });
  Rng rng(87);
  for (int i = 0; i < 60; ++i)
    c.Fill(Circle({rng.Range(0, kBackW), rng.Range(0, kBackH)}, rng.Range(0.6f, 1.8f)), Hex(0xf6f8ff, 0.6f));
  // Three dummies in a row on the snow.
  c.Fill(Wobble(RoundRect({kBackW / 2.0f, kBackH - 20.0f}, kBackW, 28, 0), 88, 50, 5), Hex(0xc8d2de));
  // Two figures, each 200 pixels from the middle column, 320. They are drawn after the snow, so
  // the posts stand on it down to row 330.
  for (float x : {120.0f, 520.0f}) {
    c.Fill(RoundRect({x, 270}, 3, 60, 1), Hex(0x241c18));
    c.Fill(RoundRect({x, 240}, 18, 24, 8), Hex(0x3a3026));
    c.Fill(Circle({x, 204}, 12), Hex(0x3a3026));
  }
  return c;
}

// The yard's snow cover over the floor: a white top with soft drifts, packed snow below. Tiles end
// to end: the drift pattern repeats with the tile's width.
Canvas SnowGround() {
  constexpr int kSnowW = 128, kSnowH = 80;
  Canvas c(kSnowW, kSnowH);
  // The fill starts at row 6; above it only the drifts show and the rest stays clear. Its lower
  // end runs past the canvas.
  c.Fill(RoundRect({kSnowW / 2.0f, kSnowH / 2.0f + 6}, kSnowW, kSnowH / 2.0f, 0),
         [](P p) { return Mix(Hex(0xdfe7f0), Hex(0xaab6c6), (p.y - 6) / kSnowH); });
  // Drifts at 22, 64 and 106 are symmetric about the middle, so the left and right edges cut a
  // drift at the same height and the tiles meet without a step.
  for (int i = 0; i < 3; ++i) {
    const float x = 22.0f + 42 * i;
    c.Fill(Ellipse({x, 10}, 30, 8), Hex(0xeef3f8));
  }
  c.Fill(RoundRect({kSnowW / 2.0f, 12}, kSnowW, 4, 0), Hex(0xeef3f8));
  return c;
}

Canvas Snowman() {
  Canvas c(96, 150);
  const Rgba snow = Hex(0xe8eef6);
  // The balls overlap by 9 and 7 rows and go from the bottom up, so each upper one sits in front
  // of the one below.
  c.DrawToon(Circle({48, 112}, 34), Style(snow, 2, 9));
  c.DrawToon(Circle({48, 62}, 25), Style(snow, 2, 8));
  c.DrawToon(Circle({48, 26}, 18), Style(snow, 2, 7));
  c.Fill(Polygon({{48, 28}, {70, 32}, {48, 34}}), Hex(0xe07a2a));  // the carrot
  for (P eye : {P{41, 21}, P{55, 21}}) c.Fill(Circle(eye, 2.6f), Hex(0x202024));
  for (float y : {52.0f, 64.0f, 76.0f}) c.Fill(Circle({48, y}, 2.6f), Hex(0x202024));
  c.DrawToon(RoundRect({48, 8}, 16, 6, 1), Style(Hex(0x2a2a30), 2, 2));  // a bucket for a hat
  return c;
}

// `stacked` counts the crates on the ground, and any value above 1 adds a single crate on top: 2
// draws three crates on 168 by 154 pixels. The layout suits 1 and 2; with 3 the top crate would
// float, as the height grows by 70 per step.
Canvas Crate(int stacked) {
  Canvas c(84 * stacked, 84 + (stacked - 1) * 70);
  const Rgba wood = Hex(0x8a6238);
  for (int k = 0; k < stacked; ++k) {
    const P mid{42.0f + 84 * k, static_cast<float>(c.height()) - 42};
    c.DrawToon(RoundRect(mid, 38, 38, 3), Style(wood, 2, 5));
    c.Fill(Capsule(mid + P{-32, -32}, mid + P{32, 32}, 4), Shade(wood, 0.8f));
    c.Fill(Ellipse(mid + P{0, -38}, 36, 5), Hex(0xeef3f8));
  }
  if (stacked > 1) {
    // Centred over the row at height 42, 70 rows above the lower crates. It is drawn after them
    // and covers part of their snow.
    const P top{84.0f * stacked / 2, 42};
    c.DrawToon(RoundRect(top, 38, 38, 3), Style(Shade(wood, 1.1f), 2, 5));
    c.Fill(Capsule(top + P{-32, 32}, top + P{32, -32}, 4), Shade(wood, 0.85f));
    c.Fill(Ellipse(top + P{0, -38}, 36, 5), Hex(0xeef3f8));
  }
  return c;
}

}  // namespace

// The numbers in the sky, fence and flake names tell variants of one picture apart; the colours
// and seeds given here are all that separates the two skies or the two fences.
void DrawTraining(Pictures& out) {
  out.push_back({"art/training/snow_ground.png", SnowGround()});
  out.push_back({"art/training/snowman.png", Snowman()});
  out.push_back({"art/training/crate.png", Crate(1)});
  out.push_back({"art/training/crates.png", Crate(2)});
  out.push_back({"art/training/dummy_post.png", DummyPost()});
  out.push_back({"art/training/dummy_body.png", DummyBody()});
  out.push_back({"art/training/dummy_head.png", DummyHead()});
  out.push_back({"art/training/zombie_icon.png", ZombieIcon()});
  out.push_back({"art/training/sky_0.png", NightSky(Hex(0x0b1428), Hex(0x31405e), Hex(0x55607a), 89)});
  out.push_back({"art/training/sky_1.png", NightSky(Hex(0x1a0f24), Hex(0x5a3a4e), Hex(0x7a5a6a), 90)});
  out.push_back({"art/training/fence_0.png", FenceStrip(Hex(0x4a3f3a), Hex(0x1c1a22), 85)});
  out.push_back({"art/training/fence_1.png", FenceStrip(Hex(0x9a968c), Hex(0x24222c), 91)});
  out.push_back({"art/training/flake_0.png", Flake(2.5f)});
  out.push_back({"art/training/flake_1.png", Flake(4)});
  out.push_back({"art/training/cudgel.png", Cudgel()});
  out.push_back({"art/training/backdrop.png", TrainingBackdrop()});
}

}  // namespace artgen
