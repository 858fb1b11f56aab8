// Weapons: a pistol (side view, muzzle to the right) and its muzzle-flash flip-book of four frames
// (the flash starts at the left edge, half way up, and points right).
#include <cmath>

#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

Canvas Pistol() {
  Canvas c(80, 44);
  const Rgba steel = Hex(0x43484f), dark = Hex(0x2a2d32);
  Sdf grip = RoundPolygon({{12, 18}, {28, 18}, {25, 40}, {9, 40}}, 2.5f);
  c.DrawToon(grip, Style(Hex(0x5a4030), 2, 4), [](P p) {
    bool knurl = (static_cast<int>(p.x + p.y) % 4) == 0;
    return knurl ? Hex(0x463224) : Hex(0x5a4030);
  });
  c.Stroke(RoundRect({36, 24}, 6, 5, 4), 2.5f, dark);  // trigger guard
  c.Fill(Capsule({35, 20}, {34, 26}, 1.2f), dark);
  c.DrawToon(RoundRect({36, 17}, 28, 4, 2), Style(dark, 2, 2));         // frame
  c.DrawToon(RoundRect({41, 11}, 37, 7.5f, 2.5f), Style(steel, 2, 4));  // slide
  for (int i = 0; i < 5; ++i) c.Fill(Capsule({12.0f + i * 3, 7}, {12.0f + i * 3, 14}, 0.6f), dark);
  c.Fill(RoundRect({72, 5}, 1.5f, 1.5f, 0.5f), dark);  // front sight
  c.Fill(Circle({76.5f, 11}, 1.6f), Hex(0x0e0e10));    // muzzle
  return c;
}

Canvas MuzzleFlash(int frame) {
  const float sizes[] = {0.55f, 1.0f, 0.8f, 0.4f};
  const float s = sizes[frame];
  Canvas c(64, 48);
  Rng r(70 + frame);
  auto burst = [&](float length, float height, float inner) {
    std::vector<P> pts;
    const int spikes = 9;
    for (int i = 0; i <= 2 * spikes; ++i) {
      float a = -1.5707963f + 3.14159265f * i / (2 * spikes);
      float k = i % 2 ? inner : r.Range(0.8f, 1.0f);
      pts.push_back({2 + std::cos(a) * length * k, 24 + std::sin(a) * height * k});
    }
    return Polygon(pts);
  };
  c.Fill(Ellipse({4, 24}, 40 * s + 6, 18 * s + 3), Hex(0xffb347, 0.25f));
  c.Fill(burst(60 * s, 22 * s, 0.45f), Hex(0xff8a1f, 0.92f));
  c.Fill(burst(42 * s, 14 * s, 0.5f), Hex(0xffdd4a));
  c.Fill(Ellipse({4, 24}, 16 * s, 6 * s), Hex(0xfffbe6));
  return c;
}

}  // namespace

void DrawWeapons(Pictures& out) {
  out.push_back({"art/weapons/pistol.png", Pistol()});
  for (int i = 0; i < 4; ++i) out.push_back({"art/fx/muzzle_flash_" + std::to_string(i) + ".png", MuzzleFlash(i)});
}

}  // namespace artgen
