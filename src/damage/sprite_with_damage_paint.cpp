// The painters of SpriteWithDamage: rotated, scaled decal stamps with a per-pixel blend, filling
// transparency from a second image, and sliding a wound out to the edge of the opaque shape.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "damage/blend_rows.h"
#include "damage/sprite_with_damage.h"

namespace game {

namespace {
float Lerp01(float p, float q, float s) { return p + (q - p) * std::clamp(s, 0.0f, 1.0f); }
}  // namespace

engine::Color SpriteWithDamage::OverlayBlood(engine::Color tex, engine::Color decal) {
  return {Lerp01(tex.r, decal.r, decal.a), Lerp01(tex.g, decal.g, decal.a), Lerp01(tex.b, decal.b, decal.a), tex.a};
}

engine::Color SpriteWithDamage::OverlayHole(engine::Color tex, engine::Color decal) {
  return {tex.r, tex.g, tex.b, tex.a * decal.r};
}

void SpriteWithDamage::AddBlood(engine::Texture2D& texture, const engine::Texture2D& decal, float centerX,
                                float centerY, float rotate) {
  AddDecal(texture, decal, &OverlayBlood, centerX, centerY, rotate, 1, 1);
}

void SpriteWithDamage::AddHoleTexture(engine::Texture2D& texture, const engine::Texture2D& hole, float centerX,
                                      float centerY, float rotate, float scaleX, float scaleY) {
  AddDecal(texture, hole, &OverlayHole, centerX, centerY, rotate, scaleX, scaleY);
}

namespace {

// floor() without the library call the compiler emits for it on baseline x86-64.
inline int FastFloor(float v) {
  const int i = static_cast<int>(v);
  return i - (v < static_cast<float>(i));
}

// The columns j (as dx = j + offset) for which c0 + slope·dx lies in [lo, hi], widened by one on each
// side so the per-pixel test stays the judge; false when none can.
bool Span(float c0, float slope, float lo, float hi, float& dxLo, float& dxHi) {
  if (std::fabs(slope) < 1e-6f) {
    if (c0 < lo || c0 > hi) return false;
    dxLo = -1e9f;
    dxHi = 1e9f;
    return true;
  }
  float a = (lo - c0) / slope, b = (hi - c0) / slope;
  if (a > b) std::swap(a, b);
  dxLo = a - 1;
  dxHi = b + 1;
  return true;
}

// The blends over recorded runs of texture pixels and the decal pixels laid on them. Each blend says
// which decal pixels leave the texture as it is, so a recorded stamp can skip them.
struct HoleBlend {
  static constexpr int kId = 1;
  static bool Changes(engine::Color32 d) { return d.r != 255; }
  static void Lay(engine::Color32* dst, const engine::Color32* decal, std::span<const BlendRun> runs) {
    BlendRows::Fastest().hole(dst, decal, runs);
  }
};
struct BloodBlend {
  static constexpr int kId = 2;
  static bool Changes(engine::Color32 d) { return d.a != 0; }
  static void Lay(engine::Color32* dst, const engine::Color32* decal, std::span<const BlendRun> runs) {
    BlendRows::Fastest().blood(dst, decal, runs);
  }
};
struct AnyBlend {
  static constexpr int kId = 3;
  SpriteWithDamage::MethodOverlayColor fn;
  static bool Changes(engine::Color32) { return true; }
  void Lay(engine::Color32* dst, const engine::Color32* decal, std::span<const BlendRun> runs) const {
    for (const BlendRun& r : runs)
      for (uint32_t k = 0; k < r.count; ++k) {
        engine::Color32& p = dst[r.dst + k];
        p = engine::Color32(fn(p.ToColor(), decal[r.first + k].ToColor()));
      }
  }
};

struct StampGeometry {
  int W, H, w, h, hw, hh, t, u, x0, x1, y0, y1;
  float ca, sa, invSx, invSy, bLo, bHi, dLo, dHi;
  bool unitScale;
};

// Calls visit(texture pixel index, decal pixel index) for every texture pixel the stamp covers, rows
// from the top down and columns left to right.
template <class Visit>
void ForEachStampPixel(const StampGeometry& g, Visit&& visit) {
  for (int i = std::max(g.y0, 1); i <= g.y1; ++i) {
    const float dy = static_cast<float>(i - g.u - g.hh);
    // Along a row B and D are linear in dx: keep only the columns where both can land in the decal.
    float lo1, hi1, lo2, hi2;
    if (!Span(-g.sa * dy, g.ca, g.bLo, g.bHi, lo1, hi1) || !Span(g.ca * dy, g.sa, g.dLo, g.dHi, lo2, hi2)) continue;
    const float off = static_cast<float>(g.t + g.hw);
    const float jLo = std::max({static_cast<float>(g.x0), lo1 + off, lo2 + off});
    const float jHi = std::min({static_cast<float>(std::min(g.x1, g.W - 1)), hi1 + off, hi2 + off});
    if (jLo > jHi) continue;
    const int j0 = static_cast<int>(std::ceil(jLo)), j1 = static_cast<int>(std::floor(jHi));
    const uint32_t rowStart = static_cast<uint32_t>(g.H - i) * static_cast<uint32_t>(g.W);
    for (int j = j0; j <= j1; ++j) {
      const float dx = static_cast<float>(j - g.t - g.hw);
      const int B = FastFloor(g.ca * dx - g.sa * dy), D = FastFloor(g.sa * dx + g.ca * dy);
      // With scale 1 the decal column and row are B + hw and D + hh themselves.
      const int E = g.unitScale ? B + g.hw : FastFloor(static_cast<float>(B) * g.invSx + g.hw);
      const int F = g.unitScale ? D + g.hh : FastFloor(static_cast<float>(D) * g.invSy + g.hh);
      if (E < 1 || E >= g.w || F < 1 || F >= g.h) continue;
      visit(rowStart + static_cast<uint32_t>(j), static_cast<uint32_t>(F * g.w + E));
    }
  }
}

// Where a stamp lands: both sizes and the placement, compared bit for bit.
struct StampKey {
  int W = 0, H = 0, w = 0, h = 0;
  uint32_t cx = 0, cy = 0, rotate = 0, sx = 0, sy = 0;
  bool operator==(const StampKey&) const = default;
};
// What it paints there: a decal (its pixels as they were) through a blend.
struct PaintKey {
  StampKey at;
  const engine::Texture2D* decal = nullptr;
  uint64_t decalVersion = 0;
  int blend = 0;
  bool operator==(const PaintKey&) const = default;
};

// A small ring of recordings, newest replacing the oldest.
template <class Key, class Recording>
struct StampRing {
  struct Plan {
    Key key;
    bool used = false;
    Recording rec;
  };
  std::array<Plan, 8> plans{};
  size_t next = 0;

  // The plan of `key`, or null with `slot` set to the emptied plan it should be recorded into.
  const Plan* Find(const Key& key, Plan*& slot) {
    for (const Plan& p : plans)
      if (p.used && p.key == key) return &p;
    slot = &plans[next];
    next = (next + 1) % plans.size();
    slot->key = key;
    slot->used = true;
    slot->rec.clear();
    return nullptr;
  }
};

// The loading screen stamps one damage into every copy of a sprite at the same place, a hole and its
// blood at the same spot. The pixel pairs of a placement are recorded once for every decal laid
// there; for each decal and blend, the pixels it changes are recorded as runs along the texture's
// rows with the decal pixels beside them, so later stamps replay them as plain row blends without
// geometry or decal reads.
struct StampPlanCache {
  struct Where {
    uint32_t dst, src;
  };
  struct Placement {
    std::vector<Where> pairs;
    void clear() { pairs.clear(); }
  };
  struct Paint {
    std::vector<BlendRun> runs;
    std::vector<engine::Color32> decal;
    void clear() {
      runs.clear();
      decal.clear();
    }
    void Add(uint32_t d, engine::Color32 c) {
      if (!runs.empty() && runs.back().dst + runs.back().count == d)
        ++runs.back().count;
      else
        runs.push_back({d, 1, static_cast<uint32_t>(decal.size())});
      decal.push_back(c);
    }
    template <class Blend>
    void Lay(std::span<engine::Color32> dst, const Blend& blend) const {
      blend.Lay(dst.data(), decal.data(), runs);
    }
  };
  using Placements = StampRing<StampKey, Placement>;
  using Paints = StampRing<PaintKey, Paint>;
  Placements placements;
  Paints paints;
};

StampPlanCache& StampPlans() {
  thread_local StampPlanCache cache;
  return cache;
}

template <class Blend>
void StampRows(const StampGeometry& g, const StampKey& at, const engine::Texture2D& decal,
               std::span<engine::Color32> dst, const Blend& blend) {
  StampPlanCache& cache = StampPlans();
  StampPlanCache::Paints::Plan* paint = nullptr;
  if (const auto* plan = cache.paints.Find({at, &decal, decal.updateCount(), Blend::kId}, paint)) {
    plan->rec.Lay(dst, blend);
    return;
  }
  const engine::PixelArray& src = decal.GetPixels32();
  auto note = [&](uint32_t d, uint32_t s) {
    if (Blend::Changes(src[s])) paint->rec.Add(d, src[s]);
  };
  StampPlanCache::Placements::Plan* where = nullptr;
  if (const auto* plan = cache.placements.Find(at, where)) {
    for (const StampPlanCache::Where& p : plan->rec.pairs) note(p.dst, p.src);
  } else {
    ForEachStampPixel(g, [&](uint32_t d, uint32_t s) {
      where->rec.pairs.push_back({d, s});
      note(d, s);
    });
  }
  paint->rec.Lay(dst, blend);
}

}  // namespace

void SpriteWithDamage::AddDecal(engine::Texture2D& texture, const engine::Texture2D& decal,
                                MethodOverlayColor overlayColor, float centerX, float centerY, float rotate,
                                float scaleX, float scaleY) {
  if (!overlayColor || !(std::fabs(centerX) < 1e7f) || !(std::fabs(centerY) < 1e7f) || !std::isfinite(rotate) ||
      !(std::fabs(scaleX) > 1e-6f) || !(std::fabs(scaleY) > 1e-6f) || !(std::fabs(scaleX) < 1e4f) ||
      !(std::fabs(scaleY) < 1e4f))
    return;
  StampGeometry g{};
  g.W = texture.width();
  g.H = texture.height();
  g.w = decal.width();
  g.h = decal.height();
  const double dw = std::ceil(g.w * static_cast<double>(scaleX)), dh = std::ceil(g.h * static_cast<double>(scaleY));
  const double R = std::ceil(0.5 * std::sqrt(dw * dw + dh * dh));
  g.hw = static_cast<int>(std::ceil(0.5 * g.w));
  g.hh = static_cast<int>(std::ceil(0.5 * g.h));
  g.x0 = std::max(0, static_cast<int>(std::floor(centerX - R)));
  g.x1 = std::min(static_cast<int>(std::floor(centerX + R)), g.W);
  g.y0 = std::max(0, static_cast<int>(std::floor(centerY - R)));
  g.y1 = std::min(static_cast<int>(std::floor(centerY + R)), g.H);
  g.t = static_cast<int>(std::floor(centerX - g.hw));
  g.u = static_cast<int>(std::floor(centerY - g.hh));
  const float a = rotate * 0.017453292f;
  g.ca = std::cos(a);
  g.sa = std::sin(a);
  g.invSx = 1.0f / scaleX;
  g.invSy = 1.0f / scaleY;
  g.unitScale = scaleX == 1 && scaleY == 1;
  // E = floor(B / scaleX + hw) lands in [1, w) only for B in this band (a pixel wider each way).
  auto band = [](int half, int size, float scale, float& lo, float& hi) {
    const float e0 = (1.0f - half) * scale, e1 = static_cast<float>(size - half) * scale;
    lo = std::min(e0, e1) - 1;
    hi = std::max(e0, e1) + 1;
  };
  band(g.hw, g.w, scaleX, g.bLo, g.bHi);
  band(g.hh, g.h, scaleY, g.dLo, g.dHi);
  const StampKey key{g.W,
                     g.H,
                     g.w,
                     g.h,
                     std::bit_cast<uint32_t>(centerX),
                     std::bit_cast<uint32_t>(centerY),
                     std::bit_cast<uint32_t>(rotate),
                     std::bit_cast<uint32_t>(scaleX),
                     std::bit_cast<uint32_t>(scaleY)};
  std::span<engine::Color32> dst = texture.MutablePixels();
  if (overlayColor == &OverlayHole)
    StampRows(g, key, decal, dst, HoleBlend{});
  else if (overlayColor == &OverlayBlood)
    StampRows(g, key, decal, dst, BloodBlend{});
  else
    StampRows(g, key, decal, dst, AnyBlend{overlayColor});
}

void SpriteWithDamage::AddColorInsteadAlpha(engine::Texture2D& texture, const engine::Texture2D& decal, bool apply) {
  std::span<engine::Color32> dst = texture.MutablePixels();
  const engine::PixelArray& src = decal.GetPixels32();
  const size_t n = std::min(dst.size(), src.size());
  for (size_t k = 0; k < n; ++k) {
    if (dst[k].a == 0) {
      dst[k] = src[k];
      continue;
    }
    const engine::Color c = dst[k].ToColor(), d = src[k].ToColor();
    const float s = (1 - c.a) * d.a;
    dst[k] = engine::Color32(
        engine::Color{Lerp01(c.r, d.r, s), Lerp01(c.g, d.g, s), Lerp01(c.b, d.b, s), std::min(c.a + d.a, 1.0f)});
  }
  if (apply) texture.Apply();
}

engine::Vector2 SpriteWithDamage::SlideOnEdge(engine::Vector2 position, const engine::Texture2D& meat,
                                              float stepSlide) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !(stepSlide > 0) || !std::isfinite(stepSlide))
    return position;
  const int W = meat.width(), H = meat.height();
  float x = std::round(position.x), y = std::round(position.y);
  if (!(x >= 1 && x < W)) return position;
  const float angle = std::atan2(0.5f * H - position.y, 0.5f * W - position.x);
  const float sx = std::cos(angle) * stepSlide, sy = std::sin(angle) * stepSlide;
  engine::Vector2 result = position;
  // The walk reads the texture at the rounded point as it stands (rows from the bottom, as the damage
  // lists store their positions) and stops as soon as that point leaves the texture.
  while (x > 0 && x < W && y > 0 && y < H) {
    x -= sx;
    y -= sy;
    const int rx = static_cast<int>(std::round(x)), ry = static_cast<int>(std::round(y));
    if (rx < 0 || rx >= W || ry < 0 || ry >= H) break;
    if (meat.GetPixel32(rx, ry).a != 0) result = {static_cast<float>(rx), static_cast<float>(ry)};
  }
  return result;
}

}  // namespace game
