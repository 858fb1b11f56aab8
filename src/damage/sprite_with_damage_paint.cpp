// The painters of SpriteWithDamage: rotated, scaled decal stamps with a per-pixel blend, filling
// transparency from a second image, and sliding a wound out to the edge of the opaque shape.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// FastFloor of four values: truncate, then one less where that went up.
inline __m128i FloorToInt(__m128 v) {
  const __m128i i = _mm_cvttps_epi32(v);
  return _mm_add_epi32(i, _mm_castps_si128(_mm_cmplt_ps(v, _mm_cvtepi32_ps(i))));
}
#endif

// The columns j (as dx = j + offset) for which c0 + slope·dx lies in [lo, hi], widened by one on each
// side so the per-pixel test stays the judge (which also lets the bounds come from 1 / slope, a
// rounding off the quotient); false when none can.
bool Span(float c0, float slope, float invSlope, float lo, float hi, float& dxLo, float& dxHi) {
  if (std::fabs(slope) < 1e-6f) {
    if (c0 < lo || c0 > hi) return false;
    dxLo = -1e9f;
    dxHi = 1e9f;
    return true;
  }
  float a = (lo - c0) * invSlope, b = (hi - c0) * invSlope;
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

// A stamp's shape: the decal's size, turn and scale. The decal pixel an offset from the stamp's
// centre (dx = j - t - hw, dy = i - u - hh) takes depends on nothing else, and the offsets a stamp
// visits lie in [-R - 1, R + 1] both ways (R the half diagonal; the one more because t + hw is
// floor(centerX - hw) + hw, which float rounding may put one off floor(centerX)). So every stamp of
// one shape, wherever it is, lands the same decal pixels at the same offsets; the texture's edges
// only cut that square down to the window of offsets inside it.
struct StampShape {
  int w = 0, h = 0;
  uint32_t rotate = 0, sx = 0, sy = 0;  // bit for bit
  bool operator==(const StampShape&) const = default;
};

struct StampShapeHash {
  size_t operator()(const StampShape& s) const {
    uint64_t k = static_cast<uint64_t>(static_cast<uint32_t>(s.w)) | static_cast<uint64_t>(s.h) << 32;
    for (uint32_t v : {s.rotate, s.sx, s.sy}) k = (k ^ v) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(k ^ (k >> 29));
  }
};

// The offsets of a stamp that lie inside the texture.
struct StampWindow {
  int dyLo = 0, dyHi = 0, dxLo = 0, dxHi = 0;
  bool operator==(const StampWindow&) const = default;
};

struct StampGeometry {
  int W, H, w, h, hw, hh, t, u, R;
  float rotate, scaleX, scaleY;
  StampShape shape;
  StampWindow window;
};

// For every offset of a shape's window that may take a decal pixel, which one (kNone where none):
// rows from the top down, each a run of columns from dx0 on.
struct Footprint {
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Row {
    int dy, dx0;
    uint32_t begin, end;  // into src
  };
  std::vector<Row> rows;
  std::vector<uint32_t> src;
};

// The offsets of window s that take a decal pixel.
void TraceFootprint(const StampGeometry& g, const StampWindow& s, Footprint& fp) {
  const float a = g.rotate * 0.017453292f;
  const float ca = std::cos(a), sa = std::sin(a);
  const bool unitScale = g.scaleX == 1 && g.scaleY == 1;
  // E = floor(B / scaleX + hw) lands in [1, w) only for B in this band (a pixel wider each way).
  auto band = [](int half, int size, float scale, float& lo, float& hi) {
    const float e0 = (1.0f - half) * scale, e1 = static_cast<float>(size - half) * scale;
    lo = std::min(e0, e1) - 1;
    hi = std::max(e0, e1) + 1;
  };
  float bLo, bHi, dLo, dHi;
  band(g.hw, g.w, g.scaleX, bLo, bHi);
  band(g.hh, g.h, g.scaleY, dLo, dHi);
  const float invCa = 1.0f / ca, invSa = 1.0f / sa;
  // fp.src is grown ahead in doubling steps (a row is written a few columns past its end) and cut to
  // the entries in use at the end.
  const size_t rows = static_cast<size_t>(s.dyHi - s.dyLo + 1);
  fp.rows.reserve(std::min<size_t>(rows, 1 << 12));
  fp.src.resize(std::min<size_t>(rows * static_cast<size_t>(s.dxHi - s.dxLo + 8) / 2, 1 << 18));
  uint32_t used = 0;
  for (int row = s.dyLo; row <= s.dyHi; ++row) {
    const float dy = static_cast<float>(row);
    // Along a row B and D are linear in dx: keep only the columns where both can land in the decal.
    // The spans are a pixel wider than that each way, so the per-pixel test stays the judge.
    float lo1, hi1, lo2, hi2;
    if (!Span(-sa * dy, ca, invCa, bLo, bHi, lo1, hi1) || !Span(ca * dy, sa, invSa, dLo, dHi, lo2, hi2)) continue;
    const float lo = std::max({static_cast<float>(s.dxLo), lo1, lo2});
    const float hi = std::min({static_cast<float>(s.dxHi), hi1, hi2});
    if (lo > hi) continue;
    const int k0 = static_cast<int>(std::ceil(lo)), k1 = static_cast<int>(std::floor(hi));
    const uint32_t begin = used, count = static_cast<uint32_t>(k1 - k0 + 1);
    if (begin + count + 3 > fp.src.size()) fp.src.resize(std::max<size_t>(2 * fp.src.size(), begin + count + 3));
    uint32_t* out = fp.src.data() + begin;
#if defined(__SSE2__)
    // Four columns a step, the same float operations as one at a time; the last step may write up to
    // three columns past k1.
    const __m128 vca = _mm_set1_ps(ca), vsa = _mm_set1_ps(sa), saDy = _mm_set1_ps(sa * dy), caDy = _mm_set1_ps(ca * dy);
    const __m128 vSx = _mm_set1_ps(g.scaleX), vSy = _mm_set1_ps(g.scaleY);
    const __m128 vHw = _mm_set1_ps(static_cast<float>(g.hw)), vHh = _mm_set1_ps(static_cast<float>(g.hh));
    const __m128i iHw = _mm_set1_epi32(g.hw), iHh = _mm_set1_epi32(g.hh), iW = _mm_set1_epi32(g.w),
                  iH = _mm_set1_epi32(g.h), zero = _mm_setzero_si128(), none = _mm_set1_epi32(-1);
    // E + F·w from (E, F) as 16-bit halves: sizes are at most 8192, so both fit.
    const __m128i rowStride = _mm_set1_epi32(1 | (g.w << 16)), low16 = _mm_set1_epi32(0xFFFF);
    for (int k = k0; k <= k1; k += 4, out += 4) {
      const __m128 dx = _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(k), _mm_set_epi32(3, 2, 1, 0)));
      const __m128i B = FloorToInt(_mm_sub_ps(_mm_mul_ps(vca, dx), saDy));
      const __m128i D = FloorToInt(_mm_add_ps(_mm_mul_ps(vsa, dx), caDy));
      const __m128i E =
          unitScale ? _mm_add_epi32(B, iHw) : FloorToInt(_mm_add_ps(_mm_div_ps(_mm_cvtepi32_ps(B), vSx), vHw));
      const __m128i F =
          unitScale ? _mm_add_epi32(D, iHh) : FloorToInt(_mm_add_ps(_mm_div_ps(_mm_cvtepi32_ps(D), vSy), vHh));
      const __m128i inside = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(E, zero), _mm_cmpgt_epi32(iW, E)),
                                           _mm_and_si128(_mm_cmpgt_epi32(F, zero), _mm_cmpgt_epi32(iH, F)));
      const __m128i index = _mm_madd_epi16(_mm_or_si128(_mm_and_si128(E, low16), _mm_slli_epi32(F, 16)), rowStride);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                       _mm_or_si128(_mm_and_si128(inside, index), _mm_andnot_si128(inside, none)));
    }
#else
    for (int k = k0; k <= k1; ++k) {
      const float dx = static_cast<float>(k);
      const int B = FastFloor(ca * dx - sa * dy), D = FastFloor(sa * dx + ca * dy);
      // With scale 1 the decal column and row are B + hw and D + hh themselves.
      const int E = unitScale ? B + g.hw : FastFloor(static_cast<float>(B) / g.scaleX + g.hw);
      const int F = unitScale ? D + g.hh : FastFloor(static_cast<float>(D) / g.scaleY + g.hh);
      *out++ = E < 1 || E >= g.w || F < 1 || F >= g.h ? Footprint::kNone : static_cast<uint32_t>(F * g.w + E);
    }
#endif
    // Columns at either end that take nothing are dropped, so recording a paint never visits them.
    uint32_t first = begin, last = begin + count;
    while (first < last && fp.src[first] == Footprint::kNone) ++first;
    while (last > first && fp.src[last - 1] == Footprint::kNone) --last;
    if (first == last) continue;
    fp.rows.push_back({row, k0 + static_cast<int>(first - begin), first, last});
    used = begin + count;
  }
  fp.src.resize(used);
}

// What a decal lays through a blend over a shape: the runs of offsets whose decal pixels change
// the texture, with those pixels beside them; and the same runs as texture pixels at the place they
// were last laid (a loading step lays one damage at one place into many copies).
struct PaintKey {
  StampShape shape;
  const engine::Texture2D* decal = nullptr;
  int32_t decalId = 0;
  uint64_t decalVersion = 0;  // its pixels as they were
  int blend = 0;
  bool operator==(const PaintKey&) const = default;
};

struct PaintKeyHash {
  size_t operator()(const PaintKey& k) const {
    uint64_t v = StampShapeHash{}(k.shape);
    for (uint64_t x :
         {static_cast<uint64_t>(reinterpret_cast<uintptr_t>(k.decal)),
          static_cast<uint64_t>(static_cast<uint32_t>(k.decalId)), k.decalVersion, static_cast<uint64_t>(k.blend)})
      v = (v ^ x) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(v ^ (v >> 29));
  }
};
struct DecalPaint {
  struct Run {
    int dy, dx;
    uint32_t count, first;
  };
  std::vector<Run> runs;
  engine::PixelArray decal;
  int placedW = -1, placedH = 0, placedX = 0, placedY = 0;
  StampWindow placedWindow;
  std::vector<BlendRun> placed;

  template <class Blend>
  void Record(const Footprint& fp, const engine::PixelArray& src) {
    decal.resize(fp.src.size());
    engine::Color32* out = decal.data();
    uint32_t n = 0;
    auto changes = [&](uint32_t at) { return at != Footprint::kNone && Blend::Changes(src[at]); };
    for (const Footprint::Row& row : fp.rows) {
      const uint32_t* at = fp.src.data() + row.begin;
      const uint32_t count = row.end - row.begin;
      for (uint32_t k = 0; k < count;) {
        while (k < count && !changes(at[k])) ++k;
        if (k == count) break;
        const uint32_t start = k, first = n;
        for (; k < count && changes(at[k]); ++k) out[n++] = src[at[k]];
        runs.push_back({row.dy, row.dx0 + static_cast<int>(start), k - start, first});
      }
    }
    decal.resize(n);
  }
  // Texture row i = dy + y (from the top) and column j = dx + x, cut to the window. The window
  // follows from the texture's size and the centre, which (x, y) pins down all but for a centre a
  // hair below a whole number, so it is compared too.
  void PlaceAt(int W, int H, int x, int y, const StampWindow& win) {
    if (placedW == W && placedH == H && placedX == x && placedY == y && placedWindow == win) return;
    placed.clear();
    for (const Run& r : runs) {
      if (r.dy < win.dyLo || r.dy > win.dyHi) continue;
      const int lo = std::max(r.dx, win.dxLo), hi = std::min(r.dx + static_cast<int>(r.count) - 1, win.dxHi);
      if (lo > hi) continue;
      placed.push_back(
          {static_cast<uint32_t>(H - (r.dy + y)) * static_cast<uint32_t>(W) + static_cast<uint32_t>(lo + x),
           static_cast<uint32_t>(hi - lo + 1), r.first + static_cast<uint32_t>(lo - r.dx)});
    }
    placedW = W;
    placedH = H;
    placedX = x;
    placedY = y;
    placedWindow = win;
  }
};

// Recordings by key. A load meets each decal at a couple of dozen turns; past kLimit entries, or
// once the squares recorded hold more than kAreaLimit offsets (a caller stamping ever new shapes,
// or large ones), they are all dropped and recorded afresh.
template <class Key, class Entry, class Hash, size_t kLimit>
struct StampRecordings {
  static constexpr int64_t kAreaLimit = int64_t{1} << 22;
  std::unordered_map<Key, std::unique_ptr<Entry>, Hash> items;
  int64_t area = 0;

  Entry* Find(const Key& key) {
    const auto it = items.find(key);
    return it == items.end() ? nullptr : it->second.get();
  }
  // An empty entry for key, which must not be held yet, about to record a square of squareArea.
  Entry& Add(const Key& key, int64_t squareArea) {
    if (items.size() >= kLimit || area + squareArea > kAreaLimit) {
      items.clear();
      area = 0;
    }
    area += squareArea;
    return *items.emplace(key, std::make_unique<Entry>()).first->second;
  }
};

struct StampPlanCache {
  StampRecordings<StampShape, Footprint, StampShapeHash, 256> footprints;
  StampRecordings<PaintKey, DecalPaint, PaintKeyHash, 512> paints;
};

StampPlanCache& StampPlans() {
  thread_local StampPlanCache cache;
  return cache;
}

// Recorded over the whole square of offsets, so that one recording serves a shape wherever it is
// stamped; a stamp far larger than the texture (a scaled-up mask) records just its window, once.
template <class Blend>
void StampRows(const StampGeometry& g, const engine::Texture2D& decal, std::span<engine::Color32> dst,
               const Blend& blend) {
  const int reach = g.R + 1;
  const StampWindow square{-reach, reach, -reach, reach};
  const int64_t side = 2 * static_cast<int64_t>(reach) + 1;
  const int64_t windowArea =
      static_cast<int64_t>(g.window.dyHi - g.window.dyLo + 1) * static_cast<int64_t>(g.window.dxHi - g.window.dxLo + 1);
  if (side > 64 && side * side > 4 * windowArea) {
    Footprint fp;
    TraceFootprint(g, g.window, fp);
    DecalPaint paint;
    paint.Record<Blend>(fp, decal.GetPixels32());
    paint.PlaceAt(g.W, g.H, g.t + g.hw, g.u + g.hh, g.window);
    blend.Lay(dst.data(), paint.decal.data(), paint.placed);
    return;
  }
  StampPlanCache& cache = StampPlans();
  const PaintKey key{g.shape, &decal, decal.GetInstanceID(), decal.updateCount(), Blend::kId};
  DecalPaint* paint = cache.paints.Find(key);
  if (!paint) {
    Footprint* fp = cache.footprints.Find(g.shape);
    if (!fp) {
      fp = &cache.footprints.Add(g.shape, side * side);
      TraceFootprint(g, square, *fp);
    }
    paint = &cache.paints.Add(key, side * side);
    paint->Record<Blend>(*fp, decal.GetPixels32());
  }
  paint->PlaceAt(g.W, g.H, g.t + g.hw, g.u + g.hh, g.window);
  blend.Lay(dst.data(), paint->decal.data(), paint->placed);
}

}  // namespace

void SpriteWithDamage::ForgetStampPlans() { StampPlans() = {}; }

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
  g.R = static_cast<int>(R);
  g.hw = static_cast<int>(std::ceil(0.5 * g.w));
  g.hh = static_cast<int>(std::ceil(0.5 * g.h));
  g.t = static_cast<int>(std::floor(centerX - g.hw));
  g.u = static_cast<int>(std::floor(centerY - g.hh));
  g.rotate = rotate;
  g.scaleX = scaleX;
  g.scaleY = scaleY;
  // The texture rows i (from the top, never the top row itself) and columns j the stamp may touch.
  const int i0 = std::max({0, static_cast<int>(std::floor(centerY - R)), 1});
  const int i1 = std::min(static_cast<int>(std::floor(centerY + R)), g.H);
  const int j0 = std::max(0, static_cast<int>(std::floor(centerX - R)));
  const int j1 = std::min({static_cast<int>(std::floor(centerX + R)), g.W, g.W - 1});
  if (i0 > i1 || j0 > j1) return;
  g.shape = {g.w, g.h, std::bit_cast<uint32_t>(rotate), std::bit_cast<uint32_t>(scaleX),
             std::bit_cast<uint32_t>(scaleY)};
  g.window = {i0 - g.u - g.hh, i1 - g.u - g.hh, j0 - g.t - g.hw, j1 - g.t - g.hw};
  std::span<engine::Color32> dst = texture.MutablePixels();
  if (overlayColor == &OverlayHole)
    StampRows(g, decal, dst, HoleBlend{});
  else if (overlayColor == &OverlayBlood)
    StampRows(g, decal, dst, BloodBlend{});
  else
    StampRows(g, decal, dst, AnyBlend{overlayColor});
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
