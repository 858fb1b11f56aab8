// Interface skins: a panel and a button (both meant to be drawn nine-sliced), a heart and a coin icon.
#include <cmath>

#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

// Builds each skin or icon from distance shapes layered back to front, the shaded body first and
// the highlights or trim over it, and DrawInterface appends the results to the caller's list. A
// shape is a value that can be used again, as when the panel's outline is shrunk by 6 pixels for
// its inner line. Gradients divide y by a fixed pixel height, so resizing a canvas means changing
// that divisor too.
Canvas Panel() {
  Canvas c(96, 96);
  Sdf shape = RoundRect({48, 48}, 47, 47, 18);
  Toon t = Style(Hex(0x2c3440, 0.94f), 3, 10);
  t.outline = Hex(0xd9c79c);
  c.DrawToon(shape, t, [](P p) { return Mix(Hex(0x38424f, 0.94f), Hex(0x232a33, 0.94f), p.y / 96); });
  c.Stroke(Offset(shape, -6), 1.2f, Hex(0xd9c79c, 0.35f));
  return c;
}

Canvas Button() {
  Canvas c(128, 56);
  Sdf lip = RoundRect({64, 29}, 63, 26, 16);
  c.DrawToon(lip, Style(Hex(0x9a4f14), 2.5f, 3));
  // The face ends at y 47 and the lip at y 55, so 8 pixels of lip stay visible below it.
  Sdf face = RoundRect({64, 25}, 61, 22, 14);
  c.DrawToon(face, Style(Hex(0xe88a2c), 2, 8), [](P p) { return Mix(Hex(0xf3a447), Hex(0xdc7620), p.y / 48); });
  c.Fill(RoundRect({64, 12}, 48, 4, 4), Hex(0xffffff, 0.28f));
  return c;
}

// Two overlapping circles make the lobes and a triangle makes the point. With s = 28 and cy = 30
// the tip lies at 30 + 29.4 = 59.4, inside the 64-pixel canvas.
Sdf HeartShape(float cx, float cy, float s) {
  Sdf lobes =
      Union(Circle({cx - s * 0.5f, cy - s * 0.2f}, s * 0.56f), Circle({cx + s * 0.5f, cy - s * 0.2f}, s * 0.56f));
  return Union(lobes,
               RoundPolygon({{cx - s * 1.0f, cy + 0.02f * s}, {cx + s * 1.0f, cy + 0.02f * s}, {cx, cy + s * 1.05f}},
                            s * 0.04f));
}

Canvas Heart() {
  Canvas c(64, 64);
  Sdf heart = HeartShape(32, 30, 28);
  c.DrawToon(heart, Style(Hex(0xe0303f), 2.5f, 9));
  c.Fill(Ellipse({20, 20}, 5, 3.4f), Hex(0xffffff, 0.75f));
  return c;
}

Canvas Coin() {
  Canvas c(64, 64);
  c.DrawToon(Circle({32, 32}, 30.5f), Style(Hex(0xf0bd2e), 2.5f, 7));
  c.Stroke(Circle({32, 32}, 23), 2, Hex(0xb27d12));
  // A five-pointed star stamped in the middle.
  std::vector<P> star;
  for (int i = 0; i < 10; ++i) {
    // Points are 36 degrees apart, alternating radius 16 and 7. The start angle is -90 degrees,
    // which is up because y grows downwards: the first point is (32, 17).
    float a = -1.5707963f + i * 3.14159265f / 5, r = i % 2 ? 7.0f : 16.0f;
    star.push_back({32 + std::cos(a) * r, 33 + std::sin(a) * r});
  }
  c.DrawToon(Polygon(star), Style(Hex(0xffd65a), 1.5f, 3));
  return c;
}

}  // namespace

void DrawInterface(Pictures& out) {
  out.push_back({"art/ui/panel.png", Panel()});
  out.push_back({"art/ui/button.png", Button()});
  out.push_back({"art/ui/heart.png", Heart()});
  out.push_back({"art/ui/coin.png", Coin()});
}

}  // namespace artgen
