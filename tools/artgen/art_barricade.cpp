// The barricade level: the wall of planks the zombies strike and its breaking frames (planks
// knocked loose, then a heap on the floor), the pulsing marker of an interaction area, two kinds
// of mine with their warning light, and the icons of the repair and mine buttons.
#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

const Rgba kPlank = Hex(0x8f6a44), kPost = Hex(0x5e4129), kNail = Hex(0x2a2a2e);

Pattern PlankGrain(Rgba base, uint32_t seed) {
  return [=](P p) { return Mix(Shade(base, 0.92f), Shade(base, 1.12f), Fbm(seed, p.x * 0.6f, p.y * 4, 24)); };
}

// A plank from a to b (its centre line), `half` pixels thick, with a nail at each end.
void Plank(Canvas& c, P a, P b, float half, uint32_t seed) {
  c.DrawToon(Capsule(a, b, half), Style(kPlank, 2, 4), PlankGrain(kPlank, seed));
  const P d = (b - a) * 0.06f;
  c.Fill(Circle(a + d, 2.4f), kNail);
  c.Fill(Circle(b - d, 2.4f), kNail);
}

// The wall, 150 x 160 pixels (waist high: the zombies' heads show over it), bottom on the floor. `stage` 0 stands
// whole; 1 to 3 lose planks and lean; 4 is the heap left on the floor.
Canvas Barricade(int stage) {
  Canvas c(150, 160);
  Rng rng(900 + static_cast<uint64_t>(stage));
  if (stage < 4) {
    const float lean = 6.0f * static_cast<float>(stage);
    for (float x : {22.0f, 128.0f}) {
      if (stage >= 3 && x > 100) continue;  // the right post has fallen
      c.DrawToon(RoundRect({x + lean * 0.5f, 86}, 7, 72, 2), Style(kPost, 2, 4), PlankGrain(kPost, 910));
    }
    const float ys[] = {26, 62, 98, 134};
    for (int i = 0; i < 4; ++i) {
      if (stage >= 1 && i == 1) continue;
      if (stage >= 2 && (i == 3 || i == 0)) continue;
      const float tilt = stage == 0 ? rng.Range(-4, 4) : rng.Range(-14, 14) * static_cast<float>(stage) / 2;
      Plank(c, {8 + lean, ys[i] - tilt}, {142 - lean * 0.3f, ys[i] + tilt}, 10, 920 + static_cast<uint32_t>(i));
    }
    if (stage < 2) Plank(c, {16, 146}, {134, 22}, 8, 930);  // the brace
    // Splinters where planks were torn away.
    for (int i = 0; i < stage * 4; ++i) {
      const P at{rng.Range(20, 130), rng.Range(20, 150)};
      c.Fill(Polygon({at, at + P{rng.Range(4, 10), rng.Range(-3, 3)}, at + P{1, 3}}), Shade(kPlank, 1.25f));
    }
    return c;
  }
  // The heap: planks lying across each other on the floor.
  for (int i = 0; i < 6; ++i) {
    const float y = 150 - static_cast<float>(i % 3) * 10;
    const float x0 = rng.Range(0, 40), x1 = rng.Range(100, 148);
    Plank(c, {x0, y + rng.Range(-6, 6)}, {x1, y + rng.Range(-8, 4)}, 8, 940 + static_cast<uint32_t>(i));
  }
  c.DrawToon(RoundPolygon({{6, 152}, {60, 118}, {68, 128}, {14, 158}}, 2), Style(kPost, 2, 4), PlankGrain(kPost, 911));
  return c;
}

// A soft ring with a downward arrow: where the player can use something.
Canvas Marker() {
  Canvas c(96, 128);
  c.Stroke(Ellipse({48, 112}, 40, 11), 5, Hex(0xffe27a, 0.95f));
  c.Fill(Ellipse({48, 112}, 34, 7), Hex(0xffe27a, 0.25f));
  c.DrawToon(Polygon({{30, 30}, {66, 30}, {66, 52}, {80, 52}, {48, 86}, {16, 52}, {30, 52}}),
             Style(Hex(0xffd23e), 2, 5));
  return c;
}

// A pressure mine seen from the side: a flat drum with a plunger; `heavy` is the bigger kind.
Canvas MineBody(bool heavy) {
  const int w = heavy ? 80 : 64;
  Canvas c(w, 40);
  const float cx = static_cast<float>(w) / 2, hw = cx - 4;
  const Rgba metal = heavy ? Hex(0x5a6149) : Hex(0x6d6f73);
  c.DrawToon(RoundRect({cx, 28}, hw, 9, 4), Style(metal, 2, 4));
  c.DrawToon(RoundRect({cx, 17}, hw * 0.55f, 4, 2), Style(Shade(metal, 0.8f), 2, 2));
  c.DrawToon(RoundRect({cx, 10}, 5, 4, 2), Style(Hex(0x3b3d40), 1.5f, 2));
  for (float x = cx - hw + 8; x < cx + hw - 4; x += 10) c.Fill(Circle({x, 29}, 1.6f), Shade(metal, 0.6f));
  return c;
}

// The warning light over the plunger (drawn on top while the mine beeps).
Canvas MineLight() {
  Canvas c(32, 32);
  c.Fill(Circle({16, 16}, 14), Hex(0xff3a2a, 0.35f));
  c.Fill(Circle({16, 16}, 6), Hex(0xff5a40));
  c.Fill(Circle({14, 14}, 2), Hex(0xffd0c0));
  return c;
}

// Button icons: a hammer over a plank (repair), a mine (lay a mine).
Canvas RepairIcon() {
  Canvas c(96, 96);
  Plank(c, {14, 70}, {82, 62}, 9, 950);
  c.DrawToon(Capsule({30, 78}, {62, 26}, 5), Style(Hex(0x9c7446), 2, 3));
  c.DrawToon(RoundPolygon({{48, 14}, {80, 30}, {74, 40}, {42, 24}}, 2), Style(Hex(0x8a8f96), 2, 4));
  return c;
}

Canvas MineIcon() {
  Canvas c(96, 96);
  c.DrawToon(RoundRect({48, 62}, 36, 14, 6), Style(Hex(0x6d6f73), 2, 5));
  c.DrawToon(RoundRect({48, 44}, 20, 6, 3), Style(Hex(0x55575b), 2, 3));
  c.Fill(Circle({48, 30}, 9), Hex(0xff3a2a, 0.4f));
  c.DrawToon(Circle({48, 30}, 5), Style(Hex(0xff5a40), 1.5f, 2));
  return c;
}

}  // namespace

void DrawBarricade(Pictures& out) {
  out.push_back({"art/barricade/wall.png", Barricade(0)});
  for (int i = 1; i <= 4; ++i) out.push_back({"art/barricade/break_" + std::to_string(i) + ".png", Barricade(i)});
  out.push_back({"art/barricade/marker.png", Marker()});
  out.push_back({"art/barricade/mine_small.png", MineBody(false)});
  out.push_back({"art/barricade/mine_heavy.png", MineBody(true)});
  out.push_back({"art/barricade/mine_light.png", MineLight()});
  out.push_back({"art/ui/btn_repair.png", RepairIcon()});
  out.push_back({"art/ui/btn_mine.png", MineIcon()});
}

}  // namespace artgen
