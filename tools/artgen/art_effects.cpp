// Gore and hit effects: hole masks (the red channel is the alpha to keep: black core, soft rim, white
// elsewhere), blood decals, meat chunks, a wound and blood drops.
#include <algorithm>
#include <cmath>

#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

// A ragged round outline: the radius wanders with a noise sampled around the circle, so it closes.
float RaggedRadius(uint32_t seed, P q, float radius, float rag, float stretchX) {
  // Undoing the stretch on x measures the angle on the plain circle, the same space in which
  // HoleMask measures its distance.
  float angle = std::atan2(q.y, q.x / stretchX);
  // A noise value of 0.5 leaves the radius unchanged, and `rag` is the largest share it may move:
  // with radius 10 and rag 0.12, a value of 1 gives 11.2.
  float n = Noise(seed, 40 + std::cos(angle) * 12, 40 + std::sin(angle) * 12, 5.0f);
  return radius * (1.0f + (n - 0.5f) * 2.0f * rag);
}

Canvas HoleMask(uint32_t seed, float core, float rim, float rag, float stretchX) {
  Canvas c(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      P q{x + 0.5f - 32, y + 0.5f - 32};
      float r = std::sqrt(q.x * q.x / (stretchX * stretchX) + q.y * q.y);
      float edge = RaggedRadius(seed, q, core, rag, stretchX);
      // Here t is 0 inside the core and 1 past the rim, and the next step smooths it. With an edge
      // at 10 and a rim of 6, a pixel at 11.5 has t 0.25 and comes out at about 0.16. The rim must
      // not be zero.
      float t = std::clamp((r - edge) / rim, 0.0f, 1.0f);
      float v = t * t * (3 - 2 * t);
      c.Set(x, y, {v, v, v, 1});
    }
  }
  return c;
}

// The seed is captured by value, so the pattern stays usable after this call returns.
Pattern BloodPattern(uint32_t seed) {
  return [=](P p) { return Mix(Hex(0x8e1212, 0.94f), Hex(0x520606, 0.96f), Fbm(seed, p.x, p.y, 8)); };
}

// One generator supplies each random number in turn, so adding or removing a draw changes the
// blobs and drops that follow it.
Canvas BloodDecal(uint32_t seed, int w, int h, int blobs, int drops) {
  Canvas c(w, h);
  Rng r(seed);
  P centre{w * 0.5f, h * 0.5f};
  Sdf shape = Circle(centre, std::min(w, h) * 0.22f);
  for (int i = 0; i < blobs; ++i) {
    float a = r.Range(0, 2 * kPi), dist = r.Range(0.05f, 0.28f) * std::min(w, h);
    // `dist` is already scaled by the shorter side, so this turns it into a share of each side: on
    // 96 x 64, 0.28 becomes 17.92 and then 26.88 across, which is 0.28 of 96.
    P at{centre.x + std::cos(a) * dist * w / std::min(w, h), centre.y + std::sin(a) * dist * h / std::min(w, h)};
    shape = Union(shape, Circle(at, r.Range(0.08f, 0.16f) * std::min(w, h)));
  }
  // The wobble comes before the drops are added, so only the pool gets a ragged edge.
  shape = Wobble(shape, seed + 1, 3, 1.5f);
  for (int i = 0; i < drops; ++i) {
    float a = r.Range(0, 2 * kPi), dist = r.Range(0.34f, 0.46f);
    P at{centre.x + std::cos(a) * dist * w, centre.y + std::sin(a) * dist * h};
    shape = Union(shape, Circle(at, r.Range(1.2f, 3.2f)));
    // A streak from the pool towards the drop.
    P from{centre.x + std::cos(a) * dist * w * 0.6f, centre.y + std::sin(a) * dist * h * 0.6f};
    if (i % 2 == 0) shape = Union(shape, TaperedCapsule(from, at, 2.5f, 0.8f));
  }
  c.Fill(shape, BloodPattern(seed + 2));
  c.Stroke(Offset(shape, -0.8f), 1.6f, Hex(0x3d0404, 0.7f));
  return c;
}

Canvas Meat(uint32_t seed, int w, int h, bool bone) {
  Canvas c(w, h);
  Rng r(seed);
  std::vector<P> pts;
  const int n = 7;
  for (int i = 0; i < n; ++i) {
    // The jitter of 0.2 is under half the step of about 0.9 between points, so they stay in order
    // round the centre and the outline can't cross itself.
    float a = 2 * kPi * i / n + r.Range(-0.2f, 0.2f);
    float k = r.Range(0.72f, 1.0f);
    pts.push_back({w * 0.5f + std::cos(a) * (w * 0.5f - 5) * k, h * 0.5f + std::sin(a) * (h * 0.5f - 5) * k});
  }
  Sdf chunk = Wobble(RoundPolygon(pts, 3.5f), seed + 1, 2.5f, 0.8f);
  c.DrawToon(chunk, Style(Hex(0xb23c48), 2, 5), [=](P p) {
    float fat = Noise(seed + 2, p.x, p.y * 2.5f, 4);
    // Noise up to 0.62 stays meat, 0.72 and above is pure fat, and 0.67 is an even mix.
    return Mix(Hex(0xb23c48), Hex(0xe6aa9a), std::clamp((fat - 0.62f) / 0.1f, 0.0f, 1.0f));
  });
  if (bone) {
    Sdf b = Union(Capsule({w * 0.35f, h * 0.3f}, {w * 0.62f, h * 0.62f}, 2.6f), Circle({w * 0.33f, h * 0.24f}, 3.4f));
    // Cutting the bone with a slightly shrunken chunk keeps it from sticking out past the meat.
    c.DrawToon(Intersect(b, Offset(chunk, -1)), Style(Hex(0xeee5cc), 1.4f, 3));
  }
  return c;
}

Canvas Wound() {
  Canvas c(32, 32);
  Sdf outer = Wobble(Ellipse({16, 16}, 14.5f, 12.5f), 901, 2.5f, 1.4f);
  c.DrawToon(outer, Style(Hex(0xa0242a), 1.5f, 4));
  c.Fill(Wobble(Ellipse({16.5f, 16.5f}, 8.5f, 6.5f), 902, 2, 1.2f), Hex(0x3c0507));
  c.Fill(Ellipse({13, 13.5f}, 2.2f, 1.2f), Hex(0xf08080, 0.7f));
  return c;
}

Canvas Drop(int w, int h) {
  Canvas c(w, h);
  float r = w * 0.5f - 1.2f;
  P bottom{w * 0.5f, h - r - 1.2f};
  // The two lower corners lie almost exactly on the circle (0.86 and 0.5 of its radius), so the
  // tip runs into the round part without a step.
  Sdf drop = Union(Circle(bottom, r), Polygon({{w * 0.5f, 1.0f},
                                               {bottom.x + r * 0.86f, bottom.y - r * 0.5f},
                                               {bottom.x - r * 0.86f, bottom.y - r * 0.5f}}));
  c.DrawToon(drop, Style(Hex(0x9a1414), 1.2f, 2));
  // The floor of 0.8 matters for the 6 pixel drop, where r is 1.8 and a quarter of it would be
  // only 0.45.
  c.Fill(Circle({bottom.x - r * 0.35f, bottom.y - r * 0.3f}, std::max(0.8f, r * 0.25f)), Hex(0xff9a9a, 0.8f));
  return c;
}

}  // namespace

void DrawEffects(Pictures& out) {
  out.push_back({"art/fx/hole_mask_0.png", HoleMask(11, 10, 6, 0.12f, 1.0f)});
  out.push_back({"art/fx/hole_mask_1.png", HoleMask(12, 15, 9, 0.22f, 1.0f)});
  out.push_back({"art/fx/hole_mask_2.png", HoleMask(13, 10, 8, 0.25f, 1.9f)});
  out.push_back({"art/fx/blood_decal_0.png", BloodDecal(21, 64, 64, 5, 6)});
  out.push_back({"art/fx/blood_decal_1.png", BloodDecal(22, 96, 64, 7, 8)});
  out.push_back({"art/fx/blood_decal_2.png", BloodDecal(23, 48, 48, 3, 5)});
  out.push_back({"art/fx/meat_0.png", Meat(31, 36, 30, false)});
  out.push_back({"art/fx/meat_1.png", Meat(32, 32, 34, true)});
  out.push_back({"art/fx/wound.png", Wound()});
  out.push_back({"art/fx/blood_drop_0.png", Drop(12, 16)});
  out.push_back({"art/fx/blood_drop_1.png", Drop(9, 12)});
  out.push_back({"art/fx/blood_drop_2.png", Drop(6, 8)});
}

}  // namespace artgen
