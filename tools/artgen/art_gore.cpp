// Gore for the damage system: bullet-hole masks in three sizes (red channel: 0 cuts, 1 keeps),
// blood rims for holes, cut-edge decals, meat chunks and their stains, the flip-books of a flying
// drop, a spray, a blood puff (plays once) and a smoke puff, and floor splats.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

const float kPi = 3.14159265f;

Rgba Blood(uint32_t seed, P p, float alpha) {
  return WithAlpha(Mix(Hex(0x9a1010), Hex(0x4a0505), Fbm(seed, p.x, p.y, 6)), alpha);
}

// Black ragged core, soft grey rim, white outside; opaque everywhere (only red is read).
Canvas HoleMask(uint32_t seed, int size, float core, float rim) {
  Canvas c(size, size);
  const float h = 0.5f * size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const P q{x + 0.5f - h, y + 0.5f - h};
      const float angle = std::atan2(q.y, q.x);
      const float edge =
          core * (1 + (Noise(seed, 20 + std::cos(angle) * 8, 20 + std::sin(angle) * 8, 4) - 0.5f) * 0.5f);
      const float t = std::clamp((std::sqrt(q.x * q.x + q.y * q.y) - edge) / rim, 0.0f, 1.0f);
      const float v = t * t * (3 - 2 * t);
      c.Set(x, y, {v, v, v, 1});
    }
  return c;
}

// A blood ring that fades out from the hole's edge, with a few splashes.
Canvas HoleBlood(uint32_t seed, int size) {
  Canvas c(size, size);
  const float h = 0.5f * size;
  Rng r(seed);
  Sdf shape = Wobble(Circle({h, h}, size * 0.3f), seed, 3, 1.5f);
  for (int i = 0; i < 4; ++i) {
    const float a = r.Range(0, 2 * kPi), d = r.Range(0.3f, 0.42f) * size;
    shape = Union(shape, Circle({h + std::cos(a) * d, h + std::sin(a) * d}, r.Range(1.0f, 2.2f)));
  }
  c.Fill(shape, [=](P p) {
    const float d = std::hypot(p.x - h, p.y - h) / h;
    return Blood(seed + 1, p, std::clamp(1.1f - d, 0.35f, 0.95f));
  });
  return c;
}

// The raw edge a limb shows where it was cut: a band of meat with a dark seam and a bone core.
Canvas CutDecal(uint32_t seed, int w, int h) {
  Canvas c(w, h);
  Sdf band = Wobble(RoundRect({w * 0.5f, h * 0.5f}, w * 0.5f - 1, h * 0.32f, h * 0.25f), seed, 2, 1.2f);
  c.Fill(band, [=](P p) { return Mix(Hex(0xb0303a), Hex(0x6a0c12), Fbm(seed + 1, p.x, p.y, 3)); });
  c.Fill(Ellipse({w * 0.5f, h * 0.5f}, w * 0.12f, h * 0.2f), Hex(0xeee5cc));
  c.Stroke(band, 1.2f, Hex(0x3d0404, 0.8f));
  return c;
}

Canvas Chunk(uint32_t seed, int size) {
  Canvas c(size, size);
  Rng r(seed);
  std::vector<P> pts;
  for (int i = 0; i < 6; ++i) {
    const float a = 2 * kPi * i / 6 + r.Range(-0.25f, 0.25f), k = r.Range(0.6f, 1.0f);
    pts.push_back(
        {size * 0.5f + std::cos(a) * (size * 0.5f - 3) * k, size * 0.5f + std::sin(a) * (size * 0.5f - 3) * k});
  }
  c.DrawToon(Wobble(RoundPolygon(pts, 2), seed + 1, 2, 0.6f), Style(Hex(0xa83440), 1.4f, 3));
  return c;
}

Canvas Stain(uint32_t seed, int w, int h) {
  Canvas c(w, h);
  c.Fill(Wobble(Ellipse({w * 0.5f, h * 0.5f}, w * 0.45f, h * 0.38f), seed, 3, 1.2f),
         [=](P p) { return Blood(seed + 1, p, 0.85f); });
  return c;
}

// Frame f of n of a flying drop: round at first, stretched as it falls.
Canvas DropFrame(int f, int n) {
  Canvas c(12, 16);
  const float k = static_cast<float>(f) / std::max(1, n - 1);
  c.DrawToon(Ellipse({6, 8}, 4.2f - 1.4f * k, 4.2f + 3.0f * k), Style(Hex(0x9a1414), 1.0f, 2));
  return c;
}

// Frame f of n of a spray: a fan of droplets that opens to the right.
Canvas SprayFrame(int f, int n) {
  Canvas c(32, 16);
  Rng r(77);
  const float k = (f + 1.0f) / n;
  Sdf s = Circle({4, 8}, 2.5f);
  for (int i = 0; i < 7; ++i) {
    const float a = r.Range(-0.5f, 0.5f), d = r.Range(6, 26) * k;
    s = Union(s, Circle({4 + std::cos(a) * d, 8 + std::sin(a) * d}, r.Range(0.9f, 1.8f)));
  }
  c.Fill(s, Hex(0x8e1212, 0.95f));
  return c;
}

// A puff that grows and thins out; `blood` picks red over grey.
Canvas PuffFrame(uint32_t seed, int f, int n, bool blood) {
  Canvas c(48, 48);
  const float k = (f + 1.0f) / n;
  Sdf s = Wobble(Circle({24, 24}, 6 + 14 * k), seed, 4, 2.5f);
  const Rgba base = blood ? Hex(0xa01818) : Hex(0xb8b4ac);
  c.Fill(s, [=](P p) {
    const float fade = (1 - k * 0.85f) * (0.6f + 0.4f * Fbm(seed + f, p.x, p.y, 7));
    return WithAlpha(Shade(base, 0.85f + 0.3f * Noise(seed + 3, p.x, p.y, 5)), fade);
  });
  return c;
}

Canvas Splat(uint32_t seed, int w, int h) {
  Canvas c(w, h);
  Rng r(seed);
  Sdf s = Ellipse({w * 0.5f, h * 0.55f}, w * 0.3f, h * 0.3f);
  for (int i = 0; i < 5; ++i)
    s = Union(s, Circle({r.Range(w * 0.1f, w * 0.9f), r.Range(h * 0.35f, h * 0.75f)}, r.Range(0.8f, 2.0f)));
  c.Fill(Wobble(s, seed + 1, 2, 0.8f), [=](P p) { return Blood(seed + 2, p, 0.92f); });
  return c;
}

std::string N(int i) { return std::to_string(i); }

}  // namespace

void DrawGore(Pictures& out) {
  out.push_back({"art/gore/hole_small.png", HoleMask(101, 12, 2.2f, 2.5f)});
  out.push_back({"art/gore/hole_medium.png", HoleMask(102, 16, 3.2f, 3.0f)});
  out.push_back({"art/gore/hole_large.png", HoleMask(103, 24, 5.0f, 4.0f)});
  out.push_back({"art/gore/hole_blood_0.png", HoleBlood(111, 24)});
  out.push_back({"art/gore/hole_blood_1.png", HoleBlood(112, 32)});
  out.push_back({"art/gore/cut_decal_0.png", CutDecal(121, 48, 14)});
  out.push_back({"art/gore/cut_decal_1.png", CutDecal(122, 32, 12)});
  for (int i = 0; i < 4; ++i) out.push_back({"art/gore/meat_" + N(i) + ".png", Chunk(131 + i, 14 + 2 * i)});
  for (int i = 0; i < 2; ++i) out.push_back({"art/gore/stain_" + N(i) + ".png", Stain(141 + i, 24, 10)});
  constexpr int kFrames = 4, kPuff = 6;
  for (int f = 0; f < kFrames; ++f) out.push_back({"art/gore/drop_" + N(f) + ".png", DropFrame(f, kFrames)});
  for (int f = 0; f < kFrames; ++f) out.push_back({"art/gore/spray_" + N(f) + ".png", SprayFrame(f, kFrames)});
  for (int f = 0; f < kPuff; ++f)
    out.push_back({"art/gore/cloud_blood_" + N(f) + ".png", PuffFrame(151, f, kPuff, true)});
  for (int f = 0; f < kPuff; ++f) out.push_back({"art/gore/smoke_" + N(f) + ".png", PuffFrame(161, f, kPuff, false)});
  for (int i = 0; i < kFrames; ++i) out.push_back({"art/gore/splat_" + N(i) + ".png", Splat(171 + i, 20, 8)});
}

}  // namespace artgen
