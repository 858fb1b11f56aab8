// The zombie mode's menu backdrops (consent screen, loading screen, main menu) and the store's
// panel. The backdrops are drawn at half the reference resolution and stretched over the screen.
#include <cmath>

#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

constexpr int kW = 640, kH = 360;

// A vertical gradient over the whole canvas.
void Sky(Canvas& c, Rgba top, Rgba bottom) {
  c.Fill(RoundRect({kW / 2.0f, kH / 2.0f}, kW, kH, 0), [=](P p) { return Mix(top, bottom, p.y / kH); });
}

// A ragged skyline of dead trees and a fence along the bottom edge.
void Ground(Canvas& c, Rgba colour, uint32_t seed) {
  Rng rng(seed);
  c.Fill(Wobble(RoundRect({kW / 2.0f, kH - 18.0f}, kW, 26, 0), seed, 40, 6), colour);
  for (int i = 0; i < 7; ++i) {
    float x = rng.Range(10, kW - 10), h = rng.Range(60, 130);
    c.Fill(TaperedCapsule({x, kH - 20.0f}, {x + rng.Range(-8, 8), kH - 20 - h}, 5, 1.5f), colour);
    for (int b = 0; b < 3; ++b) {
      float y = kH - 20 - h * rng.Range(0.4f, 0.9f), side = b % 2 ? 1.0f : -1.0f;
      c.Fill(TaperedCapsule({x, y}, {x + side * rng.Range(14, 30), y - rng.Range(8, 24)}, 2.2f, 0.8f), colour);
    }
  }
  for (int x = 0; x < kW; x += 18) c.Fill(RoundRect({x + 4.0f, kH - 44.0f}, 3, 22, 1), colour);
  c.Fill(RoundRect({kW / 2.0f, kH - 56.0f}, kW, 2.5f, 0), colour);
}

Canvas Consent() {
  Canvas c(kW, kH);
  Sky(c, Hex(0x1b2433), Hex(0x0c1018));
  // A shield with a tick: privacy.
  Sdf shield = RoundPolygon({{250, 70}, {390, 70}, {390, 170}, {320, 280}, {250, 170}}, 10);
  c.Fill(Offset(shield, 18), Hex(0x3a6ea5, 0.10f));
  c.DrawToon(shield, Style(Hex(0x2f5d8a, 0.55f), 3, 12));
  c.Fill(Union(Capsule({285, 165}, {312, 195}, 9), Capsule({312, 195}, {360, 128}, 9)), Hex(0xd9e6f2, 0.55f));
  return c;
}

Canvas Loading() {
  Canvas c(kW, kH);
  Sky(c, Hex(0x3a0d0d), Hex(0x0d0505));
  c.Fill(Circle({520, 70}, 34), Hex(0xf2e2c4, 0.9f));
  c.Fill(Circle({532, 62}, 30), Hex(0x3a0d0d, 0.85f));
  // The house: walls, roof, boarded windows lit from inside.
  Rgba dark = Hex(0x120808);
  c.Fill(RoundRect({320, 225}, 120, 80, 2), dark);
  c.Fill(Polygon({{185, 150}, {455, 150}, {320, 70}}), dark);
  for (float x : {250.0f, 390.0f}) {
    c.Fill(RoundRect({x, 215}, 24, 20, 2), Hex(0xd9a441, 0.85f));
    c.Fill(Capsule({x - 28, 204}, {x + 28, 226}, 3.5f), Hex(0x3b2616));
    c.Fill(Capsule({x - 28, 226}, {x + 28, 204}, 3.5f), Hex(0x3b2616));
  }
  c.Fill(RoundRect({320, 262}, 20, 42, 2), Hex(0x2a1410));
  Ground(c, Hex(0x080303), 7);
  return c;
}

Canvas MainMenu() {
  Canvas c(kW, kH);
  Sky(c, Hex(0x10161f), Hex(0x1e0c0c));
  Rng rng(11);
  for (int i = 0; i < 40; ++i)
    c.Fill(Circle({rng.Range(0, kW), rng.Range(0, 150)}, rng.Range(0.5f, 1.4f)), Hex(0xffffff, 0.6f));
  c.Fill(Circle({110, 80}, 40), Hex(0xe9e4d2, 0.95f));
  // The house on the right, the menu's panel stands on the left.
  Rgba dark = Hex(0x07090c);
  c.Fill(RoundRect({470, 230}, 130, 90, 2), dark);
  c.Fill(Polygon({{325, 145}, {615, 145}, {470, 60}}), dark);
  c.Fill(RoundRect({540, 110}, 12, 35, 1), dark);
  for (float x : {410.0f, 530.0f}) {
    c.Fill(RoundRect({x, 215}, 26, 22, 2), Hex(0xb8412a, 0.9f));
    c.Fill(Capsule({x - 30, 210}, {x + 30, 220}, 3.5f), Hex(0x2d1b10));
  }
  // Hands reaching out of the ground.
  for (float x : {360.0f, 430.0f, 585.0f}) {
    c.Fill(TaperedCapsule({x, kH - 20.0f}, {x + 6, kH - 62.0f}, 6, 4), Hex(0x39502f));
    for (int f = -2; f <= 2; ++f)
      c.Fill(
          TaperedCapsule({x + 6 + f * 2.5f, kH - 62.0f}, {x + 6 + f * 5.0f, kH - 76.0f + std::abs(f) * 3}, 1.8f, 1.2f),
          Hex(0x39502f));
  }
  Ground(c, Hex(0x050607), 3);
  return c;
}

Canvas StorePanel() {
  Canvas c(128, 128);
  Sdf shape = RoundRect({64, 64}, 62, 62, 14);
  Toon t = Style(Hex(0x3b2a1c, 0.97f), 3, 12);
  t.outline = Hex(0x161009);
  c.DrawToon(shape, t, [](P p) {
    // Planks across the panel.
    float grain = 0.5f + 0.5f * std::sin(p.y * 0.45f + std::sin(p.x * 0.08f) * 2);
    return Mix(Hex(0x4a3423, 0.97f), Hex(0x34241a, 0.97f), grain * 0.6f + (static_cast<int>(p.y) % 32 < 2 ? 0.4f : 0));
  });
  for (P at : {P{16, 16}, P{112, 16}, P{16, 112}, P{112, 112}}) c.DrawToon(Circle(at, 4), Style(Hex(0x9a9a9a), 1, 2));
  return c;
}

}  // namespace

void DrawMenus(Pictures& out) {
  out.push_back({"art/menus/consent.png", Consent()});
  out.push_back({"art/menus/loading.png", Loading()});
  out.push_back({"art/menus/main_menu.png", MainMenu()});
  out.push_back({"art/menus/store_panel.png", StorePanel()});
}

}  // namespace artgen
