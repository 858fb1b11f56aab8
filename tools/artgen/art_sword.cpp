// The sword mode's pictures, at 50 pixels per world unit: the blade at every length, the hero, the
// dragon (four eye pictures) and its fire, the blacksmith and his anvil, the course tiles, the sky,
// the checkpoint flag and its glow, sparks, the speech bubble, and the interface (title, control
// pad, pop-up icons). Canvas rows count from the top.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

// DrawSword runs one helper per picture and appends the finished Canvas with its output path to
// the caller's list. The helpers share constants but no changing state, so they may run in any
// order. Inside a helper the order does matter: shapes are painted from back to front, and a later
// one covers what lies under it. Figures are built from Sdf shapes through DrawToon, Fill and
// Stroke, while the tiles, the glows and the sky are worked out pixel by pixel. Positions are
// canvas pixels, so resizing a canvas means moving its shapes too.
constexpr float kPpu = 50;
// One step adds 1.1 base lengths, not 1.1 units: 1.32 units, or 66 pixels at kPpu.
constexpr float kBlade = 1.2f;  // base blade length in units; grows 1.1 per step
// Blade adds this once whatever the length, so the grip stays 20 pixels tall while the steel
// grows.
constexpr float kHilt = 0.4f;
constexpr float kPi = 3.14159265f;

// Expects length 1 to 5. The canvas height follows from the length: 1 gives 1.6 units and 80 rows,
// 2 gives 2.92 units and 146 rows, 5 gives 6.88 units and 344 rows. The hilt parts are placed from
// the bottom edge, so only the steel stretches.
Canvas Blade(int length) {
  const float units = kBlade * ((length - 1) * 1.1f + 1) + kHilt;
  const int h = static_cast<int>(std::lround(units * kPpu));
  const int w = 28;
  Canvas c(w, h);
  const float hilt = kHilt * kPpu;  // grip rows at the bottom
  const float cx = w / 2.0f;
  const float bladeTop = 2, bladeBottom = h - hilt - 4;
  // The tint runs from plain steel at length 1 to pale gold at length 5, where the mix fraction
  // (length - 1) / 4 reaches 1.
  const Rgba steel = Mix(Hex(0xcfd8e0), Hex(0xfff1b8), (length - 1) / 4.0f);
  Sdf blade = Polygon(
      {{cx, bladeTop}, {cx + 5, bladeTop + 10}, {cx + 5, bladeBottom}, {cx - 5, bladeBottom}, {cx - 5, bladeTop + 10}});
  // The hard change of shade at the centre line makes the flat shape look like two ground faces.
  c.DrawToon(blade, Style(steel, 1.5f, 3), [&](P p) { return p.x < cx ? Shade(steel, 1.1f) : Shade(steel, 0.85f); });
  // The groove runs from 16 rows below the tip to 4 rows above the blade's end. At length 1 the
  // blade spans rows 2 to 56 and the groove rows 18 to 52.
  c.Fill(RoundRect({cx, (bladeTop + bladeBottom) / 2 + 6}, 0.8f, (bladeBottom - bladeTop) / 2 - 10, 0.8f),
         Hex(0x8a98a6, 0.8f));
  // The guard comes after the blade so that it hides the blade's square lower end.
  c.DrawToon(RoundRect({cx, bladeBottom + 2}, 12, 3, 2), Style(Hex(0xc9a23a), 1.5f, 2));
  c.DrawToon(RoundRect({cx, bladeBottom + 4 + hilt / 2 - 3}, 3, hilt / 2 - 4, 2), Style(Hex(0x6b3b1f), 1.5f, 2));
  c.DrawToon(Circle({cx, static_cast<float>(h) - 4}, 3.5f), Style(Hex(0xc9a23a), 1.5f, 2));
  // The gem sits on the guard from length 3 upwards, so it has to be drawn after it.
  if (length >= 3) c.DrawToon(Circle({cx, bladeBottom + 2}, 2.5f), Style(Hex(0x49c2ff), 1, 1.5f));
  return c;
}

Canvas Hero() {
  Canvas c(52, 64);
  // Legs, body, head with a helmet and a scarf; facing right.
  c.DrawToon(RoundRect({20, 55}, 5, 7, 2), Style(Hex(0x3b3f58)));
  c.DrawToon(RoundRect({32, 55}, 5, 7, 2), Style(Hex(0x3b3f58)));
  // The pattern splits the torso at row 44: blue above, brown for the last 8 of its 24 rows.
  c.DrawToon(RoundRect({26, 40}, 13, 12, 5), Style(Hex(0x2f6fb3)),
             [](P p) { return p.y > 44 ? Hex(0x7a5230) : Hex(0x2f6fb3); });
  c.DrawToon(Circle({27, 19}, 14), Style(Hex(0xf2c49b)));
  // The rectangle ends at row 18 and cuts the circle to a dome, which leaves the eye at row 20
  // uncovered. The circle is 1.5 pixels wider than the head, so the helmet stands out around it.
  c.DrawToon(Intersect(Circle({27, 17}, 15.5f), RoundRect({27, 8}, 17, 10, 2)), Style(Hex(0xaab4bf)));
  c.Fill(Circle({34, 20}, 2.2f), Hex(0x1d1a1f));
  c.Fill(Circle({35, 19}, 0.8f), Hex(0xffffff));
  c.Fill(Ellipse({37, 26}, 3, 1.6f), Hex(0xd9826a, 0.6f));
  // Drawn after head and body, the scarf covers rows 28 to 34, where the two overlap.
  c.DrawToon(RoundRect({22, 31}, 12, 3, 2), Style(Hex(0xd8403a), 1.5f, 2));
  c.DrawToon(Circle({38, 38}, 4.5f), Style(Hex(0xf2c49b), 1.5f, 2));
  return c;
}

// The dragon faces left; eye 0 closed, 1 open, 2 narrowed, 3 furious.
Canvas Dragon(int eye) {
  Canvas c(420, 360);
  const Rgba scales = Hex(0x3f9a52), belly = Hex(0xe9d38a), wing = Hex(0x2c6b3a);
  c.DrawToon(Polygon({{250, 150}, {410, 20}, {390, 120}, {415, 160}, {330, 220}}), Style(wing, 2.5f, 10));
  // The shade depends on the row in the whole canvas, not in the single part, so tail, trunk, neck
  // and head have matching tones where they meet.
  Pattern body = [&](P p) { return Mix(Shade(scales, 1.1f), Shade(scales, 0.8f), p.y / 360); };
  c.DrawToon(TaperedCapsule({330, 300}, {405, 200}, 28, 8), Style(scales, 2.5f, 8), body);
  c.DrawToon(Ellipse({270, 270}, 110, 80), Style(scales, 2.5f, 12), body);
  c.DrawToon(Ellipse({245, 290}, 70, 52), Style(belly, 2, 8));
  // Four belly folds at rows 258, 274, 290 and 306, with half widths shrinking from 52 to 40 to
  // follow the belly's curve.
  for (int i = 0; i < 4; ++i) c.Stroke(Ellipse({245, 258.0f + i * 16}, 52.0f - i * 4, 4), 1.5f, Hex(0xb8a060, 0.7f));
  c.DrawToon(TaperedCapsule({220, 230}, {140, 130}, 40, 30), Style(scales, 2.5f, 10), body);
  c.DrawToon(RoundRect({215, 345}, 26, 14, 8), Style(Shade(scales, 0.8f)));
  c.DrawToon(RoundRect({305, 345}, 26, 14, 8), Style(Shade(scales, 0.8f)));
  // Head.
  c.DrawToon(Polygon({{160, 70}, {60, 110}, {40, 150}, {70, 170}, {170, 165}, {190, 110}}), Style(scales, 2.5f, 10),
             body);
  c.DrawToon(Polygon({{150, 78}, {180, 20}, {185, 90}}), Style(Hex(0xe8e0c8), 2, 4));
  c.DrawToon(Polygon({{120, 84}, {135, 34}, {150, 88}}), Style(Hex(0xe8e0c8), 2, 4));
  c.Fill(Ellipse({58, 128}, 5, 3), Hex(0x1d1a1f));
  c.Stroke(Polygon({{48, 150}, {120, 156}, {165, 150}}), 2, Hex(0x1d1a1f));
  for (int i = 0; i < 3; ++i)
    c.Fill(Polygon({{60.0f + i * 18, 151}, {66.0f + i * 18, 151}, {63.0f + i * 18, 160}}), Hex(0xffffff));
  // The eye parts are placed from this one centre and nothing else depends on `eye`, so the four
  // pictures line up and can be swapped without the dragon shifting.
  const P e{118, 112};
  if (eye == 0) {
    c.Stroke(Capsule({e.x - 14, e.y}, {e.x + 12, e.y + 2}, 1), 3, Hex(0x1d1a1f));
  } else {
    // Only the narrowed eye gets half height 5; open and furious share 11 and differ in colours
    // and brow.
    const float open = eye == 2 ? 5 : 11;
    c.DrawToon(Ellipse(e, 14, open), Style(eye == 3 ? Hex(0xffd23a) : Hex(0xfff6d8), 2, 2));
    // The pupil is capped by the eye's own height: 5 when narrowed, 9 otherwise. It sits 3 pixels
    // left of the centre, towards the way the dragon faces.
    c.Fill(Ellipse({e.x - 3, e.y}, 3.5f, std::min(open, 9.0f)), eye == 3 ? Hex(0xb3120f) : Hex(0x1d1a1f));
    // The brow belongs to the narrowed and furious eyes. Its front end lies at row 102 for the
    // first and at row 96 for the second, whose eye is taller.
    if (eye >= 2)
      c.DrawToon(Polygon({{e.x - 20, e.y - 10 - (eye == 3 ? 6.0f : 0)}, {e.x + 18, e.y - 18}, {e.x + 18, e.y - 10}}),
                 Style(Shade(scales, 0.7f), 1.5f, 2));
  }
  return c;
}

Canvas Fire() {
  Canvas c(300, 120);
  // Tongues of flame from the mouth (right edge) widening to the left.
  for (int layer = 0; layer < 3; ++layer) {
    // Layers go from the red outer flame to the yellow core, so the smaller, hotter ones stay
    // visible on top.
    const Rgba col = layer == 0 ? Hex(0xd8401c) : layer == 1 ? Hex(0xf59a23) : Hex(0xffe27a);
    // The shrink is 0, 16 and 32 pixels. It pulls in the wide left end, whose upper corner moves
    // from (10, 8) to (42, 24) and (74, 40), while the tip at (298, 60) stays put for all three.
    // The layer number also changes the wobble's seed, so the edges do not run parallel.
    const float shrink = layer * 16.0f;
    Sdf flame =
        Wobble(Polygon({{298, 60}, {10 + shrink * 2, 8 + shrink}, {30 + shrink, 60}, {10 + shrink * 2, 112 - shrink}}),
               7 + layer, 18, 8);
    c.Fill(flame, WithAlpha(col, 0.9f));
  }
  return c;
}

Canvas Smith() {
  Canvas c(76, 112);
  c.DrawToon(RoundRect({28, 100}, 7, 11, 3), Style(Hex(0x4a3a2e)));
  c.DrawToon(RoundRect({48, 100}, 7, 11, 3), Style(Hex(0x4a3a2e)));
  c.DrawToon(RoundRect({38, 68}, 24, 24, 9), Style(Hex(0x9b5b2f)));
  c.DrawToon(RoundRect({38, 74}, 16, 18, 5), Style(Hex(0x5a4636), 2, 4));  // leather apron
  c.DrawToon(Circle({36, 30}, 18), Style(Hex(0xe0a77f)));
  // The rectangle keeps only the part of the circle below row 38, so the beard starts under the
  // eye and ends at row 55, 7 rows below the face.
  c.DrawToon(Intersect(Circle({36, 36}, 19), RoundRect({36, 50}, 20, 12, 4)), Style(Hex(0xd7d2c8)));  // beard
  c.Fill(Circle({28, 27}, 2.4f), Hex(0x1d1a1f));
  c.DrawToon(Ellipse({22, 33}, 5, 4), Style(Hex(0xd48c6a), 1.5f, 2));
  c.DrawToon(RoundRect({36, 14}, 17, 5, 3), Style(Hex(0x6d2f2f)));  // cap
  // A hammer raised in his left hand.
  c.DrawToon(RoundRect({62, 50}, 3, 18, 1), Style(Hex(0x7a5230), 1.5f, 2));
  c.DrawToon(RoundRect({62, 30}, 10, 6, 2), Style(Hex(0x8d959e), 1.5f, 3));
  // The hand is painted after the handle so that the fingers close over it.
  c.DrawToon(Circle({60, 66}, 6), Style(Hex(0xe0a77f), 1.5f, 2));
  return c;
}

Canvas Anvil() {
  Canvas c(70, 44);
  c.DrawToon(Polygon({{4, 6}, {66, 6}, {58, 18}, {44, 20}, {44, 32}, {56, 40}, {14, 40}, {26, 32}, {26, 20}, {12, 18}}),
             Style(Hex(0x5d6670), 2, 5));
  c.Fill(RoundRect({35, 8}, 28, 1.5f, 1), Hex(0xaab4bf));
  return c;
}

// One square world unit of ground. The tile's size goes into both noise calls as the last
// argument, so a new size must reach them as well to keep the tile seamless.
Canvas Rock() {
  const int s = 50;
  Canvas c(s, s);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      const float n = Fbm(71, x + 0.5f, y + 0.5f, 14, s);
      Rgba col = Mix(Hex(0x6b5a4a), Hex(0x8d7a63), n);
      // Stones: darker seams along a seamless cell pattern.
      const float cell = Noise(72, x + 0.5f, y + 0.5f, 12.5f, s);
      // Pixels where the noise is within 0.03 of 0.5 form thin winding lines, the seams: 0.52 is
      // darkened, 0.55 is not.
      if (std::fabs(cell - 0.5f) < 0.03f) col = Shade(col, 0.7f);
      c.Set(x, y, col);
    }
  return c;
}

Canvas Grass() {
  const int w = 50, h = 14;
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The row is fixed at 0, so the height depends on the column alone and each column is one
      // blade. Noise from 0 to 1 gives 7 to 12 rows.
      const float blade = 7 + 5 * Noise(73, x + 0.5f, 0, 4, w);
      // Below the blades comes the darker of Rock's two ground colours; change them together or
      // the join will show.
      Rgba col = static_cast<float>(y) < blade ? Mix(Hex(0x7cc655), Hex(0x4f9a3a), y / blade) : Hex(0x6b5a4a);
      // Two dark rows shade the foot of the blade. With a height of 9, rows 0 to 8 are green, 9
      // and 10 dark, 11 to 13 earth; the tallest blade, 12, still fits its shadow into the 14
      // rows.
      if (static_cast<float>(y) >= blade && static_cast<float>(y) < blade + 2) col = Hex(0x3c6b2a);
      c.Set(x, y, col);
    }
  return c;
}

Canvas Chain() {
  Canvas c(20, 50);
  // Tripling x makes the noise change faster across than along, which draws the grain out
  // lengthwise.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 20; ++x) c.Set(x, y, Mix(Hex(0x7a4f2a), Hex(0x9b6a3a), Fbm(74, x * 3.0f, y + 0.5f, 10, 50)));
  c.Fill(RoundRect({10, 25}, 10, 2, 0), Hex(0x4a4f58));
  c.Fill(Circle({10, 25}, 2.5f), Hex(0xc0c6cc));
  return c;
}

Canvas Pivot() {
  Canvas c(30, 30);
  c.DrawToon(Circle({15, 15}, 13), Style(Hex(0x6d747c), 2, 4));
  c.Fill(Circle({15, 15}, 4), Hex(0x2a2d33));
  return c;
}

Canvas Flag() {
  Canvas c(44, 110);
  c.DrawToon(RoundRect({8, 56}, 3, 52, 2), Style(Hex(0x8a6a44), 1.5f, 2));
  // The pennant's straight side lies at column 11, the pole's right edge, so the two touch.
  c.DrawToon(Wobble(Polygon({{11, 8}, {42, 18}, {11, 30}}), 75, 10, 1.5f), Style(Hex(0xe24a3b), 1.5f, 4));
  c.DrawToon(RoundRect({8, 106}, 8, 4, 2), Style(Hex(0x6b5a4a), 1.5f, 2));
  return c;
}

// Paints a round glow with `rays` brighter spokes; 0 gives a plain disc. The colour is white in
// the middle and reaches `core` halfway out.
Canvas Glow(Rgba core, int size, int rays) {
  Canvas c(size, size);
  const float r = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance is scaled so that 1 is the circle touching the canvas sides. In the corners it
      // exceeds 1, and the clamp on alpha turns them fully clear.
      const float dx = x + 0.5f - r, dy = y + 0.5f - r, d = std::sqrt(dx * dx + dy * dy) / r;
      const float a = std::atan2(dy, dx);
      // The cosine peaks `rays` times per full turn, and the eighth power narrows the peaks. For 6
      // rays there is one every 60 degrees.
      const float ray = rays > 0 ? std::pow(std::fabs(std::cos(a * rays / 2)), 8.0f) * 0.6f : 0;
      // Halfway out, alpha is 0.5 * 1.1 * 1.6 = 0.88 on a ray and 0.5 * 0.5 * 1.6 = 0.4 between
      // rays.
      const float alpha = std::clamp((1 - d) * (0.5f + ray) * 1.6f, 0.0f, 1.0f);
      c.Set(x, y, WithAlpha(Mix(core, Hex(0xffffff), std::max(0.0f, 1 - d * 2)), alpha));
    }
  return c;
}

Canvas Bubble() {
  Canvas c(420, 120);
  // The tail starts at row 98, inside the body that ends at row 104. Joining them before drawing
  // gives one outline around both, with no line across the tail's root.
  Sdf shape = Union(RoundRect({210, 54}, 205, 50, 24), Polygon({{70, 98}, {110, 98}, {60, 119}}));
  Toon t = Style(Hex(0xfffbef), 3, 6);
  t.outline = Hex(0x3a3026);
  c.DrawToon(shape, t);
  return c;
}

Canvas Sky() {
  const int w = 1280, h = 720;
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float t = y / static_cast<float>(h);
      Rgba col = Mix(Hex(0x5aa0d8), Hex(0xf3d9a8), t);
      // Two ranges of hills, the far one paler.
      const float far = 430 + 60 * Fbm(76, x + 0.5f, 0, 260, w);
      // The ridges depend on the column only. For noise from 0 to 1 the far one lies at rows 430
      // to 490 and the near one at 520 to 570, so they cannot cross.
      const float near = 520 + 50 * Fbm(77, x + 0.5f, 0, 180, w);
      if (y > far) col = Mix(Hex(0x9ab6c8), Hex(0x7f9cb0), (y - far) / 300);
      // Tested after the far range, so the near hills replace it. The divisors 300 and 200 keep
      // the mix fraction below 1 down to the last row.
      if (y > near) col = Mix(Hex(0x6f9a7a), Hex(0x4f7a5a), (y - near) / 200);
      // Multiplying y by 2.5 squeezes the noise vertically, so the clouds come out wide and flat.
      const float cloud = Fbm(78, x + 0.5f, y * 2.5f, 120, w);
      // Noise of 0.72 gives 0.6 * 0.85 = 0.51 white. The limit of row 300 keeps clouds clear of
      // the hills.
      if (y < 300 && cloud > 0.62f) col = Mix(col, Hex(0xffffff), std::min(1.0f, (cloud - 0.62f) * 6) * 0.85f);
      c.Set(x, y, col);
    }
  return c;
}

Canvas Title() {
  Canvas c(620, 230);
  Toon plate = Style(Hex(0x2c3440, 0.92f), 4, 12);
  plate.outline = Hex(0xd9c79c);
  c.DrawToon(RoundRect({310, 118}, 290, 100, 30), plate);
  // A sword across the plate and a small dragon head.
  c.DrawToon(Polygon({{60, 190}, {540, 60}, {548, 72}, {70, 202}}), Style(Hex(0xcfd8e0), 2, 3));
  c.DrawToon(RoundRect({80, 186}, 6, 26, 3), Style(Hex(0xc9a23a), 2, 3));
  c.DrawToon(Polygon({{520, 150}, {585, 120}, {600, 150}, {560, 175}}), Style(Hex(0x3f9a52), 2, 5));
  c.Fill(Circle({575, 140}, 4), Hex(0xffd23a));
  // The inner frame is inset 14 pixels from the plate and drawn last, so it shows faintly across
  // sword and dragon too.
  c.Stroke(RoundRect({310, 118}, 276, 86, 22), 2, Hex(0xd9c79c, 0.4f));
  return c;
}

Canvas PadArrow(bool right) {
  Canvas c(132, 132);
  c.DrawToon(Circle({66, 66}, 62), Style(Hex(0x2c3440, 0.8f), 3, 10));
  // The sign mirrors the triangle about column 66: the tip is at 96 for right and at 36 for left.
  const float s = right ? 1 : -1;
  c.DrawToon(Polygon({{66 - 22 * s, 36}, {66 + 30 * s, 66}, {66 - 22 * s, 96}}), Style(Hex(0xf3f0e6), 2, 4));
  return c;
}

Canvas PadTurn(bool clockwise) {
  Canvas c(132, 132);
  c.DrawToon(Circle({66, 66}, 62), Style(Hex(0x7a3b22, 0.85f), 3, 10));
  // An arc with an arrow head: the blade's turn.
  Sdf ring = Subtract(Circle({66, 66}, 36), Circle({66, 66}, 26));
  // The wedge cuts the ring open beside 12 o'clock, on the left for clockwise. The arrow head lies
  // on the other side and points away from the gap.
  Sdf gap = clockwise ? Polygon({{66, 66}, {20, 0}, {66, 0}}) : Polygon({{66, 66}, {112, 0}, {66, 0}});
  c.DrawToon(Subtract(ring, gap), Style(Hex(0xffe0a0), 2, 3));
  const float s = clockwise ? 1 : -1;
  c.DrawToon(Polygon({{66 + 4 * s, 14}, {66 + 26 * s, 31}, {66 + 4 * s, 48}}), Style(Hex(0xffe0a0), 2, 3));
  c.DrawToon(Capsule({66, 66}, {66 - 18 * s, 92}, 4), Style(Hex(0xcfd8e0), 1.5f, 2));
  return c;
}

// Draws pause for 0, trophy for 1 and the portal for any other value.
Canvas Icon(int kind) {
  Canvas c(128, 128);
  c.DrawToon(Circle({64, 64}, 60), Style(Hex(0x38424f), 3, 10));
  if (kind == 0) {  // pause
    c.DrawToon(RoundRect({48, 64}, 9, 30, 4), Style(Hex(0xf3f0e6)));
    c.DrawToon(RoundRect({80, 64}, 9, 30, 4), Style(Hex(0xf3f0e6)));
  } else if (kind == 1) {  // trophy
    c.DrawToon(Union(RoundRect({64, 48}, 28, 22, 10), RoundRect({64, 84}, 6, 16, 2)), Style(Hex(0xf0bd2e), 2, 6));
    c.DrawToon(RoundRect({64, 100}, 22, 6, 3), Style(Hex(0xb27d12)));
    // The handles use the cup's gold, so their inner halves merge into it and only the outer loops
    // stand out.
    c.Stroke(Circle({34, 50}, 12), 5, Hex(0xf0bd2e));
    c.Stroke(Circle({94, 50}, 12), 5, Hex(0xf0bd2e));
  } else {  // portal
    for (int i = 0; i < 4; ++i)
      c.Stroke(Ellipse({64, 64}, 44.0f - i * 10, 50.0f - i * 11), 4, Mix(Hex(0x8a5cff), Hex(0x49c2ff), i / 3.0f));
  }
  return c;
}

Canvas SwordIcon() {
  Canvas c(40, 40);
  c.DrawToon(Polygon({{34, 4}, {36, 6}, {12, 30}, {10, 28}}), Style(Hex(0xcfd8e0), 1.5f, 2));
  c.DrawToon(Capsule({6, 26}, {14, 34}, 2.5f), Style(Hex(0xc9a23a), 1.5f, 2));
  c.DrawToon(Capsule({9, 31}, {4, 36}, 2), Style(Hex(0x6b3b1f), 1.5f, 2));
  return c;
}

}  // namespace

// The number in a blade's file name is the length given to Blade, and a dragon's is its eye state,
// so reordering either means renaming pictures that are looked up by path.
void DrawSword(Pictures& out) {
  for (int len = 1; len <= 5; ++len) out.push_back({"art/sword/blade_" + std::to_string(len) + ".png", Blade(len)});
  out.push_back({"art/sword/hero.png", Hero()});
  for (int eye = 0; eye < 4; ++eye) out.push_back({"art/sword/dragon_" + std::to_string(eye) + ".png", Dragon(eye)});
  out.push_back({"art/sword/fire.png", Fire()});
  out.push_back({"art/sword/smith.png", Smith()});
  out.push_back({"art/sword/anvil.png", Anvil()});
  out.push_back({"art/sword/rock.png", Rock()});
  out.push_back({"art/sword/grass.png", Grass()});
  out.push_back({"art/sword/chain.png", Chain()});
  out.push_back({"art/sword/pivot.png", Pivot()});
  out.push_back({"art/sword/flag.png", Flag()});
  out.push_back({"art/sword/sparkle.png", Glow(Hex(0x7fe0ff), 64, 6)});
  out.push_back({"art/sword/spark.png", Glow(Hex(0xffc84a), 36, 4)});
  out.push_back({"art/sword/bubble.png", Bubble()});
  out.push_back({"art/sword/background.png", Sky()});
  out.push_back({"art/sword/ui/title.png", Title()});
  out.push_back({"art/sword/ui/pad_left.png", PadArrow(false)});
  out.push_back({"art/sword/ui/pad_right.png", PadArrow(true)});
  out.push_back({"art/sword/ui/pad_ccw.png", PadTurn(false)});
  out.push_back({"art/sword/ui/pad_cw.png", PadTurn(true)});
  out.push_back({"art/sword/ui/pause.png", Icon(0)});
  out.push_back({"art/sword/ui/trophy.png", Icon(1)});
  out.push_back({"art/sword/ui/portal.png", Icon(2)});
  out.push_back({"art/sword/ui/sword_icon.png", SwordIcon()});
}

}  // namespace artgen
