#include "platform/render/affine_blit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr uint32_t kBlitLanes = 0x00ff00ffu;  // two 8-bit channels of a pixel, 16 bits apart

// The part of x where start + step·x lies in [lo, hi), cut into [xLo, xHi).
void CutSpan(double start, double step, double lo, double hi, double& xLo, double& xHi) {
  if (std::fabs(step) < 1e-12) {
    if (!(start >= lo && start < hi)) xHi = xLo;  // empty
    return;
  }
  const double a = (lo - start) / step, b = (hi - start) / step;
  xLo = std::max(xLo, std::min(a, b));
  xHi = std::min(xHi, std::max(a, b));
}

// Two-lane blend of a and b by f/256.
[[gnu::always_inline]] inline uint32_t LerpLanes(uint32_t a, uint32_t b, uint32_t f) {
  return ((a * (256 - f) + b * f) >> 8) & kBlitLanes;
}

inline uint32_t Load(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

struct BlitSpanSource {
  const uint8_t* pixels;  // the image's top-left texel
  int pitch;
  int lastI, lastJ;  // the last texel column and row that may be read
};

template <bool kBilinear>
[[gnu::always_inline]] inline uint32_t Sample(const BlitSpanSource& s, int32_t u, int32_t v) {
  if constexpr (!kBilinear) {
    const int i = std::clamp(u >> 16, 0, s.lastI), j = std::clamp(v >> 16, 0, s.lastJ);
    return Load(s.pixels + static_cast<std::ptrdiff_t>(j) * s.pitch + i * 4);
  } else {
    // Texel centres sit at half units: weigh the four around the point.
    const int32_t ub = u - 0x8000, vb = v - 0x8000;
    const uint32_t fx = (static_cast<uint32_t>(ub) >> 8) & 0xff, fy = (static_cast<uint32_t>(vb) >> 8) & 0xff;
    const int ia = std::clamp(ub >> 16, 0, s.lastI), ib = std::clamp((ub >> 16) + 1, 0, s.lastI);
    const int ja = std::clamp(vb >> 16, 0, s.lastJ), jb = std::clamp((vb >> 16) + 1, 0, s.lastJ);
    const uint8_t* ra = s.pixels + static_cast<std::ptrdiff_t>(ja) * s.pitch;
    const uint8_t* rb = s.pixels + static_cast<std::ptrdiff_t>(jb) * s.pitch;
    const uint32_t p00 = Load(ra + ia * 4), p10 = Load(ra + ib * 4), p01 = Load(rb + ia * 4), p11 = Load(rb + ib * 4);
    if (((p00 | p10 | p01 | p11) >> 24) == 0) return 0;  // the clear margin around most sprites
    const uint32_t lo = LerpLanes(LerpLanes(p00 & kBlitLanes, p10 & kBlitLanes, fx),
                                  LerpLanes(p01 & kBlitLanes, p11 & kBlitLanes, fx), fy);
    const uint32_t hi = LerpLanes(LerpLanes((p00 >> 8) & kBlitLanes, (p10 >> 8) & kBlitLanes, fx),
                                  LerpLanes((p01 >> 8) & kBlitLanes, (p11 >> 8) & kBlitLanes, fx), fy);
    return lo | (hi << 8);
  }
}

// Tint, then SDL's blend: colour = src·srcA + dst·(1 − srcA), alpha = srcA + dstA·(1 − srcA), in the
// same integer steps its modulating blitter takes.
template <bool kTinted>
[[gnu::always_inline]] inline void BlendPixel(uint8_t* dst, uint32_t src, const uint32_t tint[4]) {
  uint32_t r = src & 0xff, g = (src >> 8) & 0xff, b = (src >> 16) & 0xff, a = src >> 24;
  if constexpr (kTinted) {
    r = r * tint[0] / 255;
    g = g * tint[1] / 255;
    b = b * tint[2] / 255;
    a = a * tint[3] / 255;
  }
  if (a == 0) return;
  if (a == 255) {
    dst[0] = static_cast<uint8_t>(r);
    dst[1] = static_cast<uint8_t>(g);
    dst[2] = static_cast<uint8_t>(b);
    dst[3] = 255;
    return;
  }
  const uint32_t keep = 255 - a;
  dst[0] = static_cast<uint8_t>(r * a / 255 + keep * dst[0] / 255);
  dst[1] = static_cast<uint8_t>(g * a / 255 + keep * dst[1] / 255);
  dst[2] = static_cast<uint8_t>(b * a / 255 + keep * dst[2] / 255);
  dst[3] = static_cast<uint8_t>(a + keep * dst[3] / 255);
}

// Image coordinates in 16.16 fixed point; unsigned so the step past the row's end cannot overflow.
struct BlitRow {
  uint8_t* dst;
  int count;
  uint32_t u, v, du, dv;
};

template <bool kBilinear, bool kTinted>
void DrawRow(const BlitRow& row, const BlitSpanSource& s, const uint32_t tint[4]) {
  uint8_t* d = row.dst;
  uint32_t u = row.u, v = row.v;
  for (int k = 0; k < row.count; ++k, d += 4, u += row.du, v += row.dv)
    BlendPixel<kTinted>(d, Sample<kBilinear>(s, static_cast<int32_t>(u), static_cast<int32_t>(v)), tint);
}

using RowFn = void (*)(const BlitRow&, const BlitSpanSource&, const uint32_t*);

uint32_t ToFixed(double v) {
  constexpr double kLimit = 1 << 30;
  return static_cast<uint32_t>(static_cast<int32_t>(std::llround(std::clamp(v * 65536.0, -kLimit, kLimit))));
}

}  // namespace

int AffineBlit(const BlitTarget& target, const BlitSource& source, const Matrix2D& A, Color32 tint) {
  if (!target.pixels || !source.pixels || tint.a == 0) return 0;
  // The readable part of the image, image-relative.
  const int i0 = std::max(0, -source.x), i1 = std::min(source.w, source.width - source.x);
  const int j0 = std::max(0, -source.y), j1 = std::min(source.h, source.height - source.y);
  if (i0 >= i1 || j0 >= j1) return 0;
  const double det = static_cast<double>(A.a) * A.d - static_cast<double>(A.b) * A.c;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return 0;
  // Target to image.
  const double ma = A.d / det, mb = -A.b / det, mc = -A.c / det, md = A.a / det;
  const double mtx = -(ma * A.tx + mc * A.ty), mty = -(mb * A.tx + md * A.ty);

  // Rows the turned rectangle touches, cut to the clip.
  const Vector2 corners[4] = {A.MultiplyPoint({float(i0), float(j0)}), A.MultiplyPoint({float(i1), float(j0)}),
                              A.MultiplyPoint({float(i1), float(j1)}), A.MultiplyPoint({float(i0), float(j1)})};
  float minY = corners[0].y, maxY = corners[0].y;
  for (const Vector2& c : corners) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return 0;
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  const int cx0 = std::max(0, target.clipX0), cx1 = std::min(target.width, target.clipX1);
  const int cy0 = std::max(0, target.clipY0), cy1 = std::min(target.height, target.clipY1);
  if (cx0 >= cx1 || !(maxY >= cy0 && minY <= cy1)) return 0;
  const int y0 = static_cast<int>(std::clamp(std::floor(double(minY)), double(cy0), double(cy1)));
  const int y1 = static_cast<int>(std::clamp(std::ceil(double(maxY)) + 1, double(cy0), double(cy1)));

  // Texel indices count from the first readable texel, so no pointer leaves the picture.
  const BlitSpanSource s{
      source.pixels + static_cast<std::ptrdiff_t>(source.y + j0) * source.pitch + (source.x + i0) * 4, source.pitch,
      i1 - i0 - 1, j1 - j0 - 1};
  const uint32_t tints[4] = {tint.r, tint.g, tint.b, tint.a};
  const bool tinted = !(tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255);
  const RowFn draw = source.bilinear ? (tinted ? DrawRow<true, true> : DrawRow<true, false>)
                                     : (tinted ? DrawRow<false, true> : DrawRow<false, false>);
  const uint32_t du = ToFixed(ma), dv = ToFixed(mb);
  int visited = 0;
  for (int py = y0; py < y1; ++py) {
    const double yc = py + 0.5;
    const double u0 = mc * yc + mtx, v0 = md * yc + mty;  // image point of the row at x = 0
    double xLo = -std::numeric_limits<double>::infinity(), xHi = std::numeric_limits<double>::infinity();
    CutSpan(u0, ma, i0, i1, xLo, xHi);
    CutSpan(v0, mb, j0, j1, xLo, xHi);
    if (!(xLo < xHi)) continue;
    // Pixel centres px + 0.5 inside [xLo, xHi).
    const int px0 = static_cast<int>(std::clamp(std::ceil(xLo - 0.5), double(cx0), double(cx1)));
    const int px1 = static_cast<int>(std::clamp(std::ceil(xHi - 0.5), double(cx0), double(cx1)));
    if (px0 >= px1) continue;
    const double xc = px0 + 0.5;
    const BlitRow row{target.pixels + static_cast<std::ptrdiff_t>(py) * target.pitch + px0 * 4,
                      px1 - px0,
                      ToFixed(u0 + ma * xc - i0),
                      ToFixed(v0 + mb * xc - j0),
                      du,
                      dv};
    draw(row, s, tints);
    visited += row.count;
  }
  return visited;
}

}  // namespace engine
