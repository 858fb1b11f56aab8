// The publisher screens: the start-up notice's paper, the loading overlay's backdrop and its three
// scene pictures, the offer pop-up's panel with its coin and video signs, the lock overlay's
// padlock and key, and the age-rating badges "art/My/Textrues/<age>.png" (8, 12, 16, 18).
#include <cmath>
#include <string>

#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

// Paints backdrops, framed scenes, pop-up parts and age badges, each on a canvas whose size is set
// in its painter. The three scenes go through Scene, which lays down sky and ground, runs the
// caller's painter and then strokes the frame, so a scene supplies only the middle layer. AgeBadge
// lays out its number and has Digit draw each figure as strokes. DrawShell appends the results to
// the caller's list and builds the badges from a small table.
const Rgba kShellInk = Hex(0x2a1d16);
const Rgba kShellGold = Hex(0xe3c169);

Canvas NoticePaper() {
  const int w = 640, h = 360;
  Canvas c(w, h);
  // A negative distance means inside, so a constant -1 makes the fill cover the whole canvas.
  c.Fill([](P) { return -1.0f; },
         [&](P p) {
           float n = Fbm(11, p.x, p.y, 40);
           return Mix(Hex(0xf7efdc), Hex(0xe9dcc0), 0.35f * n + 0.4f * p.y / h);
         });
  c.Stroke(RoundRect({w / 2.0f, h / 2.0f}, w / 2.0f - 14, h / 2.0f - 14, 10), 2.5f, Hex(0xb79a6a));
  c.Stroke(RoundRect({w / 2.0f, h / 2.0f}, w / 2.0f - 20, h / 2.0f - 20, 8), 1.0f, Hex(0xc9b185));
  return c;
}

Canvas OverlayBackdrop() {
  const int w = 640, h = 360;
  Canvas c(w, h);
  c.Fill([](P) { return -1.0f; },
         [&](P p) {
           // The distance from the centre is divided by 384. A corner is about 367 pixels out,
           // which gives 0.96, and the noise term can push the sum past 1, so the minimum holds
           // the blend at the darker colour.
           float d = std::hypot(p.x - w / 2.0f, p.y - h / 2.0f) / (w * 0.6f);
           return Mix(Hex(0x2a2430), Hex(0x0e0c12), std::min(1.0f, d + 0.1f * Fbm(5, p.x, p.y, 60)));
         });
  return c;
}

// A framed little scene: sky, ground and whatever `draw` adds.
Canvas Scene(Rgba skyTop, Rgba skyLow, Rgba ground, const std::function<void(Canvas&)>& draw) {
  const int w = 520, h = 300;
  Canvas c(w, h);
  Sdf frame = RoundRect({w / 2.0f, h / 2.0f}, w / 2.0f - 4, h / 2.0f - 4, 16);
  c.Fill(frame, [&](P p) { return Mix(skyTop, skyLow, p.y / h); });
  // The value turns negative below the wavy line y = 220 + 12 sin(x / 60), so the ground lies
  // under a horizon running between y 208 and 232. Intersecting with the frame keeps it inside the
  // rounded corners.
  c.Fill(Intersect(frame, [&](P p) { return 220 + 12 * std::sin(p.x / 60) - p.y; }),
         [&](P p) { return Mix(ground, Shade(ground, 0.7f), (p.y - 200) / 100); });
  // What the painter draws is not clipped to the frame, so its coordinates must stay within it.
  // The border is stroked afterwards to lie on top.
  draw(c);
  c.Stroke(frame, 4, kShellGold);
  return c;
}

Canvas SwordScene() {
  return Scene(Hex(0x6fb7e8), Hex(0xcfe9f6), Hex(0x5c9a3d), [](Canvas& c) {
    c.Fill(Circle({420, 70}, 28), Hex(0xfff1b0));
    c.DrawToon(Capsule({170, 230}, {360, 80}, 7), Style(Hex(0xc9d2da), 2, 3));
    c.DrawToon(Capsule({150, 200}, {205, 250}, 6), Style(kShellGold, 2, 3));
    c.DrawToon(Circle({155, 245}, 9), Style(Hex(0x8a4b2a), 2, 3));
  });
}

Canvas CardsScene() {
  return Scene(Hex(0x1e4a35), Hex(0x2e6b4d), Hex(0x5a3a22), [](Canvas& c) {
    const Rgba faces[] = {Hex(0xd94a3a), Hex(0x4aa0d9), Hex(0x5cbf6a)};
    for (int i = 0; i < 3; ++i) {
      float a = (i - 1) * 0.35f;
      P mid{260 + (i - 1) * 70.0f, 150};
      // These are the card's own axes, turned by a. Each corner is the middle plus u and v scaled
      // by its offset, so the card turns about its centre. At a = -0.35 the top edge moves about
      // 21 pixels left, and the three cards fan out.
      P u{std::cos(a), std::sin(a)}, v{-std::sin(a), std::cos(a)};
      std::vector<P> pts;
      for (P k : {P{-45, -62}, P{45, -62}, P{45, 62}, P{-45, 62}}) pts.push_back(mid + u * k.x + v * k.y);
      c.DrawToon(RoundPolygon(pts, 6), Style(Hex(0xf5ecd7), 2.5f, 5));
      c.DrawToon(Circle(mid, 22), Style(faces[i], 2, 4));
    }
  });
}

Canvas HouseScene() {
  return Scene(Hex(0x141a33), Hex(0x3b3358), Hex(0x2b2a24), [](Canvas& c) {
    c.Fill(Circle({90, 70}, 26), Hex(0xe8e6d0));
    c.DrawToon(RoundRect({300, 170}, 110, 70, 4), Style(Hex(0x5a4a3e), 2.5f, 6));
    // The roof's base at y 105 overlaps the wall's top at y 100, and drawing it second hides the
    // joint.
    c.DrawToon(Polygon({{170, 105}, {300, 40}, {430, 105}}), Style(Hex(0x3a2b24), 2.5f, 6));
    for (float x : {250.0f, 350.0f}) c.Fill(RoundRect({x, 160}, 22, 18, 3), Hex(0xffcf5a));
    c.DrawToon(RoundRect({300, 210}, 20, 30, 3), Style(Hex(0x2a1d16), 2, 3));
  });
}

Canvas PopupPanel() {
  const int w = 560, h = 360;
  Canvas c(w, h);
  Sdf panel = RoundRect({w / 2.0f, h / 2.0f}, w / 2.0f - 6, h / 2.0f - 6, 26);
  Toon t = Style(Hex(0x3b2a4f), 4, 14);
  t.outline = Hex(0x140d1c);
  c.DrawToon(panel, t, [&](P p) { return Mix(Hex(0x4b3766), Hex(0x2d2040), p.y / h); });
  c.Stroke(Offset(panel, -12), 2, WithAlpha(kShellGold, 0.8f));
  return c;
}

Canvas ShellCoin() {
  Canvas c(96, 96);
  c.DrawToon(Circle({48, 48}, 42), Style(Hex(0xf0c03c), 3, 10));
  c.Stroke(Circle({48, 48}, 30), 3, Hex(0xc08a1c));
  c.DrawToon(RoundRect({48, 48}, 7, 18, 3), Style(Hex(0xffe08a), 2, 3));
  return c;
}

Canvas Video() {
  Canvas c(96, 96);
  c.DrawToon(RoundRect({48, 48}, 42, 32, 10), Style(Hex(0xe0483a), 3, 8));
  c.DrawToon(RoundPolygon({{38, 32}, {66, 48}, {38, 64}}, 2), Style(Hex(0xffffff), 0, 2));
  return c;
}

Canvas Padlock() {
  Canvas c(128, 128);
  // The shackle is a ring whose lower half the body covers.
  c.Stroke(Circle({64, 52}, 28), 10, Hex(0xaab4bd));
  c.DrawToon(RoundRect({64, 84}, 44, 34, 8), Style(Hex(0xe3b03c), 3, 8));
  c.DrawToon(Union(Circle({64, 78}, 8), Capsule({64, 80}, {64, 98}, 4)), Style(Hex(0x3a2b14), 0, 2));
  return c;
}

Canvas Key() {
  Canvas c(128, 64);
  // The hole is cut from the ring before the shaft is joined. The shaft's rounded end reaches back
  // to x 39 and the hole ends at x 36, so the hole stays open.
  Sdf key = Union(
      Subtract(Circle({28, 32}, 20), Circle({28, 32}, 8)),
      Union(Capsule({44, 32}, {116, 32}, 5), Union(Capsule({100, 32}, {100, 48}, 4), Capsule({86, 32}, {86, 44}, 4))));
  c.DrawToon(key, Style(kShellGold, 2.5f, 5));
  return c;
}

// Seven-segment digits, so the badges need no font.
void Digit(Canvas& c, int d, P at, float s, Rgba colour) {
  // Bit i of a digit's mask switches on stroke ends[i]. For 1 the mask 0x06 sets bits 1 and 2, the
  // two right-hand strokes. The digit indexes the table directly, so d must be 0 to 9.
  static const int kSegs[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
  // Stroke ends are in units of s from the top left corner, which makes a digit one unit wide and
  // two tall.
  const P ends[7][2] = {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {1, 2}}, {{0, 2}, {1, 2}},
                        {{0, 1}, {0, 2}}, {{0, 0}, {0, 1}}, {{0, 1}, {1, 1}}};
  for (int i = 0; i < 7; ++i)
    if (kSegs[d] & (1 << i)) c.Fill(Capsule(at + ends[i][0] * s, at + ends[i][1] * s, s * 0.16f), colour);
}

Canvas AgeBadge(int age, Rgba base) {
  Canvas c(120, 150);
  c.DrawToon(RoundRect({60, 75}, 54, 69, 12), Style(base, 3, 10));
  c.Fill(RoundRect({60, 75}, 44, 59, 8), WithAlpha(Hex(0xffffff), 0.18f));
  const std::string digits = std::to_string(age);
  const float s = 24, gap = 10, plus = 20;
  // Each digit takes 34 pixels including the gap after it, then comes the plus. For 12 that is 2 *
  // 34 + 20 = 88, so x starts at 60 - 44 = 16 and the plus at 84.
  const float width = digits.size() * (s + gap) + plus;
  float x = 60 - width / 2;
  for (char ch : digits) {
    Digit(c, ch - '0', {x, 44}, s, Hex(0xffffff));
    x += s + gap;
  }
  // The bar lies at y 68, half the height of digits that run from 44 to 92.
  c.Fill(Capsule({x, 68}, {x + plus, 68}, 3.5f), Hex(0xffffff));
  c.Fill(Capsule({x + plus / 2, 58}, {x + plus / 2, 78}, 3.5f), Hex(0xffffff));
  c.Fill(RoundRect({60, 124}, 36, 6, 3), WithAlpha(Hex(0xffffff), 0.7f));
  return c;
}

}  // namespace

void DrawShell(Pictures& out) {
  out.push_back({"art/shell/notice.png", NoticePaper()});
  out.push_back({"art/shell/overlay_bg.png", OverlayBackdrop()});
  out.push_back({"art/shell/loading_1.png", SwordScene()});
  out.push_back({"art/shell/loading_2.png", CardsScene()});
  out.push_back({"art/shell/loading_3.png", HouseScene()});
  out.push_back({"art/shell/popup.png", PopupPanel()});
  out.push_back({"art/shell/coin.png", ShellCoin()});
  out.push_back({"art/shell/video.png", Video()});
  out.push_back({"art/shell/padlock.png", Padlock()});
  out.push_back({"art/shell/key.png", Key()});
  // The age supplies both the file name and the painted number. Three digits would need 122
  // pixels, more than the badge's 120.
  const struct {
    int age;
    uint32_t colour;
  } ages[] = {{8, 0x3d9a4a}, {12, 0x3a7fc4}, {16, 0xe08a2a}, {18, 0xc8383a}};
  for (const auto& a : ages)
    out.push_back({"art/My/Textrues/" + std::to_string(a.age) + ".png", AgeBadge(a.age, Hex(a.colour))});
}

}  // namespace artgen
