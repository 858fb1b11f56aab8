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

#include "damage/blend_rows.h"
#include "damage/sprite_with_damage.h"
#include "damage/stamp_sampler.h"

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

// floor() and ceil() of values well inside the int range, without the rounding sequence the compiler
// emits for them on baseline x86-64 (a stamp takes a dozen, and a recorded row two).
inline int FloorInt(double v) {
  const int i = static_cast<int>(v);
  return i - (v < static_cast<double>(i));
}
inline int CeilInt(double v) {
  const int i = static_cast<int>(v);
  return i + (v > static_cast<double>(i));
}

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
// which decal texels leave the texture as it is (laying one gives the pixel back exactly): a
// recording trims them off the ends of its rows and leaves out the rows and columns beyond the box
// of the others.
struct HoleBlend {
  static constexpr int kId = 1;
  static bool Changes(engine::Color32 d) { return d.r != 255; }
  static StampSampler::Row Sampler() { return StampSampler::Fastest().hole; }
  static void Lay(engine::Color32* dst, const engine::Color32* decal, std::span<const BlendRun> runs) {
    BlendRows::Fastest().hole(dst, decal, runs);
  }
};
struct BloodBlend {
  static constexpr int kId = 2;
  static bool Changes(engine::Color32 d) { return d.a != 0; }
  static StampSampler::Row Sampler() { return StampSampler::Fastest().blood; }
  static void Lay(engine::Color32* dst, const engine::Color32* decal, std::span<const BlendRun> runs) {
    BlendRows::Fastest().blood(dst, decal, runs);
  }
};
struct AnyBlend {
  static constexpr int kId = 3;
  SpriteWithDamage::MethodOverlayColor fn;
  static bool Changes(engine::Color32) { return true; }
  static StampSampler::Row Sampler() { return StampSampler::Fastest().any; }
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

// The decal texels a blend changes a texture with (E from the left, F from the bottom; the first
// column and row are never used): their bounding box, empty when there are none.
struct TexelBox {
  int e0 = 1, e1 = 0, f0 = 1, f1 = 0;
  bool empty() const { return e0 > e1; }
};

template <class Blend>
TexelBox ChangingTexels(const engine::Texture2D& decal) {
  const int w = decal.width(), h = decal.height();
  const engine::PixelArray& px = decal.GetPixels32();
  TexelBox box{w, 0, h, 0};
  for (int f = 1; f < h; ++f)
    for (int e = 1; e < w; ++e)
      if (Blend::Changes(px[static_cast<size_t>(f) * static_cast<size_t>(w) + static_cast<size_t>(e)])) {
        box = {std::min(box.e0, e), std::max(box.e1, e), std::min(box.f0, f), std::max(box.f1, f)};
      }
  return box.e0 <= box.e1 ? box : TexelBox{};
}

// What a recording is kept under: the shape, the decal and its pixels as they were, the blend.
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

// The first set bit of the first count, else count.
uint32_t FirstSetBit(const uint64_t* bits, uint32_t count) {
  for (uint32_t w = 0; w < (count + 63) / 64; ++w)
    if (bits[w]) return w * 64 + static_cast<uint32_t>(std::countr_zero(bits[w]));
  return count;
}

// The last set bit of the first count, which must hold one.
uint32_t LastSetBit(const uint64_t* bits, uint32_t count) {
  for (uint32_t w = (count + 63) / 64; w-- > 0;)
    if (bits[w]) return w * 64 + 63 - static_cast<uint32_t>(std::countl_zero(bits[w]));
  return 0;
}

// What a decal lays through a blend over a shape: a run of offsets per row, from the first whose
// decal texel changes the texture to the last, with those texels beside them. A stamp that lies
// inside its texture lays them as offsets from the corner of their box, worked out once per texture
// width; one the edge cuts lays them cut to its window, kept for the place it was last laid at (a
// loading step lays one damage at one place into many copies).
struct DecalPaint {
  struct Run {
    int dy, dx;
    uint32_t count, first;
  };
  std::vector<Run> runs;
  engine::PixelArray decal;
  // The offsets the runs cover (an empty box when there are none).
  StampWindow box{1, 0, 1, 0};
  int placedW = -1, placedH = 0, placedX = 0, placedY = 0;
  StampWindow placedWindow;
  std::vector<BlendRun> placed;
  // The runs as texture pixels from the box's bottom-left corner, for textures relW wide: a stamp
  // whose window holds the whole box lays them from that corner as they are.
  int relW = -1;
  std::vector<BlendRun> rel;

  // Records the offsets of window s that change the texture, rows from the top down, given the box
  // of the decal's changing texels. A row is one run from its first changing texel to its last: a
  // row of a stamp crosses the decal in one stretch, so the offsets between take texels too, and
  // those that do not change the texture lay it back as it was.
  template <class Blend>
  void Record(const StampGeometry& g, const StampWindow& s, const engine::PixelArray& src, const TexelBox& changing) {
    if (changing.empty()) return;
    const float a = g.rotate * 0.017453292f;
    const StampRowShape shape{std::cos(a), std::sin(a), g.scaleX, g.scaleY, g.hw, g.hh, g.w, g.h};
    // E = floor(B / scaleX + hw) lands in [first, last] only for B in this band (a pixel wider each
    // way); offsets whose texels lie outside the changing ones' box take nothing.
    auto band = [](int first, int last, int half, float scale, float& lo, float& hi) {
      const float e0 = static_cast<float>(first - half) * scale, e1 = static_cast<float>(last + 1 - half) * scale;
      lo = std::min(e0, e1) - 1;
      hi = std::max(e0, e1) + 1;
    };
    float bLo, bHi, dLo, dHi;
    band(changing.e0, changing.e1, g.hw, g.scaleX, bLo, bHi);
    band(changing.f0, changing.f1, g.hh, g.scaleY, dLo, dHi);
    const float invCa = 1.0f / shape.ca, invSa = 1.0f / shape.sa;
    const StampSampler::Row sample = Blend::Sampler();
    const size_t rows = static_cast<size_t>(s.dyHi - s.dyLo + 1);
    decal.resize(std::min<size_t>(rows * static_cast<size_t>(s.dxHi - s.dxLo + 9) / 2, 1 << 18) + 8);
    runs.reserve(2 * rows);
    std::vector<uint64_t> changes;
    uint32_t n = 0;
    for (int row = s.dyLo; row <= s.dyHi; ++row) {
      const float dy = static_cast<float>(row);
      // Along a row B and D are linear in dx: keep only the columns where both can land in the decal.
      // The spans are a pixel wider than that each way, so the sampler's per-pixel test stays the judge.
      float lo1, hi1, lo2, hi2;
      if (!Span(-shape.sa * dy, shape.ca, invCa, bLo, bHi, lo1, hi1) ||
          !Span(shape.ca * dy, shape.sa, invSa, dLo, dHi, lo2, hi2))
        continue;
      const float lo = std::max({static_cast<float>(s.dxLo), lo1, lo2});
      const float hi = std::min({static_cast<float>(s.dxHi), hi1, hi2});
      if (lo > hi) continue;
      const int k0 = CeilInt(lo);
      const auto count = static_cast<uint32_t>(FloorInt(hi) - k0 + 1);
      if (decal.size() < size_t{n} + count + 8) decal.resize(std::max(2 * decal.size(), size_t{n} + count + 8));
      changes.resize((count + 63) / 64);
      engine::Color32* out = decal.data() + n;
      sample(shape, dy, k0, count, src.data(), out, changes.data());
      const uint32_t first = FirstSetBit(changes.data(), count);
      if (first == count) continue;
      const uint32_t end = LastSetBit(changes.data(), count) + 1;
      // The few columns before the first stay in the recording unused; moving the row down costs more.
      AddRun({row, k0 + static_cast<int>(first), end - first, n + first});
      n += end;
    }
    decal.resize(n);
  }
  void AddRun(const Run& r) {
    const int last = r.dx + static_cast<int>(r.count) - 1;
    box = runs.empty() ? StampWindow{r.dy, r.dy, r.dx, last}
                       : StampWindow{std::min(box.dyLo, r.dy), std::max(box.dyHi, r.dy), std::min(box.dxLo, r.dx),
                                     std::max(box.dxHi, last)};
    runs.push_back(r);
  }
  bool Within(const StampWindow& win) const {
    return win.dyLo <= box.dyLo && box.dyHi <= win.dyHi && win.dxLo <= box.dxLo && box.dxHi <= win.dxHi;
  }
  // Texture row i = dy + y (from the top) and column j = dx + x: the box's bottom-left corner (the
  // lowest row, the leftmost column) as a pixel index. Only for a window that holds the box.
  uint32_t Corner(int W, int H, int x, int y) const {
    return static_cast<uint32_t>(H - (box.dyHi + y)) * static_cast<uint32_t>(W) + static_cast<uint32_t>(box.dxLo + x);
  }
  const std::vector<BlendRun>& RelativeTo(int W) {
    if (relW == W) return rel;
    rel.clear();
    rel.reserve(runs.size());
    for (const Run& r : runs)
      rel.push_back(
          {static_cast<uint32_t>(box.dyHi - r.dy) * static_cast<uint32_t>(W) + static_cast<uint32_t>(r.dx - box.dxLo),
           r.count, r.first});
    relW = W;
    return rel;
  }
  // The same runs cut to the window. The window follows from the texture's size and the centre,
  // which (x, y) pins down all but for a centre a hair below a whole number, so it is compared too.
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
  template <class Blend>
  void Lay(const StampGeometry& g, std::span<engine::Color32> dst, const Blend& blend) {
    const int x = g.t + g.hw, y = g.u + g.hh;
    if (Within(g.window)) {
      if (!runs.empty()) blend.Lay(dst.data() + Corner(g.W, g.H, x, y), decal.data(), RelativeTo(g.W));
      return;
    }
    PlaceAt(g.W, g.H, x, y, g.window);
    blend.Lay(dst.data(), decal.data(), placed);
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
  // The entries found last (a loading step alternates a hole and its blood through many copies),
  // looked at before the map.
  struct Recent {
    Key key{};
    Entry* entry = nullptr;
  };
  Recent recent[2];
  unsigned nextRecent = 0;

  Entry* Find(const Key& key) {
    for (const Recent& r : recent)
      if (r.entry && r.key == key) return r.entry;
    const auto it = items.find(key);
    if (it == items.end()) return nullptr;
    Remember(key, it->second.get());
    return it->second.get();
  }
  // An empty entry for key, which must not be held yet, about to record a square of squareArea.
  Entry& Add(const Key& key, int64_t squareArea) {
    if (items.size() >= kLimit || area + squareArea > kAreaLimit) {
      items.clear();
      area = 0;
      for (Recent& r : recent) r = {};
    }
    area += squareArea;
    Entry* e = items.emplace(key, std::make_unique<Entry>()).first->second.get();
    Remember(key, e);
    return *e;
  }

 private:
  void Remember(const Key& key, Entry* e) {
    recent[nextRecent] = {key, e};
    nextRecent ^= 1;
  }
};

struct StampPlanCache {
  StampRecordings<PaintKey, DecalPaint, PaintKeyHash, 512> paints;
  // The changing texels' box of each decal and blend met (a load meets a handful of decals, each at
  // many turns); forgotten past 64.
  struct Box {
    const engine::Texture2D* decal;
    int32_t decalId;
    uint64_t decalVersion;
    int blend;
    TexelBox box;
  };
  std::vector<Box> boxes;

  template <class Blend>
  const TexelBox& ChangingOf(const engine::Texture2D& decal) {
    for (const Box& b : boxes)
      if (b.decal == &decal && b.decalId == decal.GetInstanceID() && b.decalVersion == decal.updateCount() &&
          b.blend == Blend::kId)
        return b.box;
    if (boxes.size() >= 64) boxes.clear();
    boxes.push_back({&decal, decal.GetInstanceID(), decal.updateCount(), Blend::kId, ChangingTexels<Blend>(decal)});
    return boxes.back().box;
  }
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
  StampPlanCache& cache = StampPlans();
  if (side > 64 && side * side > 4 * windowArea) {
    DecalPaint paint;
    paint.Record<Blend>(g, g.window, decal.GetPixels32(), cache.ChangingOf<Blend>(decal));
    paint.Lay(g, dst, blend);
    return;
  }
  const PaintKey key{g.shape, &decal, decal.GetInstanceID(), decal.updateCount(), Blend::kId};
  DecalPaint* paint = cache.paints.Find(key);
  if (!paint) {
    paint = &cache.paints.Add(key, side * side);
    paint->Record<Blend>(g, square, decal.GetPixels32(), cache.ChangingOf<Blend>(decal));
  }
  paint->Lay(g, dst, blend);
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
  const double dw = CeilInt(g.w * static_cast<double>(scaleX)), dh = CeilInt(g.h * static_cast<double>(scaleY));
  const double R = CeilInt(0.5 * std::sqrt(dw * dw + dh * dh));
  g.R = static_cast<int>(R);
  g.hw = CeilInt(0.5 * g.w);
  g.hh = CeilInt(0.5 * g.h);
  g.t = FloorInt(centerX - static_cast<float>(g.hw));
  g.u = FloorInt(centerY - static_cast<float>(g.hh));
  g.rotate = rotate;
  g.scaleX = scaleX;
  g.scaleY = scaleY;
  // The texture rows i (from the top, never the top row itself) and columns j the stamp may touch.
  const int i0 = std::max({0, FloorInt(centerY - R), 1});
  const int i1 = std::min(FloorInt(centerY + R), g.H);
  const int j0 = std::max(0, FloorInt(centerX - R));
  const int j1 = std::min({FloorInt(centerX + R), g.W, g.W - 1});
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
