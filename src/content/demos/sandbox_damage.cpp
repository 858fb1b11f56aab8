/*
 * Changes texture pixels in place, colour for blood and alpha for holes. Both stamp functions go
 * through ForOverlap, which clips the stamp to the target, and both leave Apply to the caller. The
 * component stamps both at one random point and then applies once.
 */
#include "content/demos/sandbox_damage.h"

#include <algorithm>

#include "platform/core/random.h"

namespace game::content {

namespace {

// Calls fn(targetX, targetY, sourceX, sourceY) for every pixel of `src` centred on (cx, cy) that lands
// inside the target.
template <class F>
void ForOverlap(const engine::Texture2D& target, const engine::Texture2D& src, int cx, int cy, F&& fn) {
  // A 32-pixel stamp at cx = 5 starts at x0 = -11, so its first 11 columns are skipped. At cx = 95
  // on a 100-pixel target x0 is 79 and only 21 columns remain.
  const int x0 = cx - src.width() / 2, y0 = cy - src.height() / 2;
  const int sxBegin = std::max(0, -x0), syBegin = std::max(0, -y0);
  const int sxEnd = std::min(src.width(), target.width() - x0), syEnd = std::min(src.height(), target.height() - y0);
  for (int sy = syBegin; sy < syEnd; ++sy)
    for (int sx = sxBegin; sx < sxEnd; ++sx) fn(x0 + sx, y0 + sy, sx, sy);
}

// Adding 127 rounds the division to the nearest value: 100 to 200 at 128 gives 38427 / 255 = 150.
uint8_t Lerp(uint8_t a, uint8_t b, int t255) { return static_cast<uint8_t>((a * (255 - t255) + b * t255 + 127) / 255); }

}  // namespace

void StampDecal(engine::Texture2D& target, const engine::Texture2D& decal, int cx, int cy) {
  const int tw = target.width();
  auto px = target.MutablePixels();
  const auto& src = decal.GetPixels32();
  ForOverlap(target, decal, cx, cy, [&](int tx, int ty, int sx, int sy) {
    engine::Color32& d = px[static_cast<size_t>(ty) * tw + tx];
    const engine::Color32& s = src[static_cast<size_t>(sy) * decal.width() + sx];
    d = {Lerp(d.r, s.r, s.a), Lerp(d.g, s.g, s.a), Lerp(d.b, s.b, s.a), d.a};
  });
}

void StampHole(engine::Texture2D& target, const engine::Texture2D& mask, int cx, int cy) {
  const int tw = target.width();
  auto px = target.MutablePixels();
  const auto& src = mask.GetPixels32();
  ForOverlap(target, mask, cx, cy, [&](int tx, int ty, int sx, int sy) {
    engine::Color32& d = px[static_cast<size_t>(ty) * tw + tx];
    // Red 255 keeps the alpha and 0 clears it. Repeated stamps multiply, so alpha can only fall.
    d.a = static_cast<uint8_t>((d.a * src[static_cast<size_t>(sy) * mask.width() + sx].r + 127) / 255);
  });
}

void SandboxDamageStamper::DeclareMethods(engine::MethodTable& m) { m.Add("Stamp", &SandboxDamageStamper::Stamp); }

void SandboxDamageStamper::Start() { InvokeRepeating("Stamp", interval, interval); }

void SandboxDamageStamper::Stamp() {
  engine::Texture2D* tex = target.Get();
  if (!tex) return;
  const int x = engine::Random::RangeInt(0, tex->width()), y = engine::Random::RangeInt(0, tex->height());
  engine::Texture2D* mask = masks[engine::Random::RangeInt(0, 3)].Get();
  // Blood writes only colour and the hole only alpha, so neither undoes the other.
  if (engine::Texture2D* blood = decal.Get()) StampDecal(*tex, *blood, x, y);
  if (mask) StampHole(*tex, *mask, x, y);
  tex->Apply();
  ++stamps_;
}

}  // namespace game::content
