/*
 * Builds shapes as closures that return a signed distance, and paints them into a buffer of float
 * colours. Combined shapes hold copies of their parts, so one query at a point runs down the whole
 * tree. Fill and DrawToon skip distant blocks, sample the shape at pixel centres, turn distance
 * into coverage and hand the colour to Blend. Blend composites over what is already there, so the
 * order of drawing calls matters. Noise depends only on its arguments, while an Rng moves on with
 * each draw.
 */
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Len(P a) { return std::sqrt(Dot(a, a)); }
float Smooth(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x27d4eb2du ^ static_cast<uint32_t>(x) * 0x85ebca6bu ^ static_cast<uint32_t>(y) * 0xc2b2ae35u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

float Lattice(int x, int y, uint32_t seed, int period) {
  if (period > 0) {
    // The remainder of a negative number is negative in C++, hence the second step: with period 4,
    // x = -1 gives -1, then 3.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
  }
  return static_cast<float>(Hash(x, y, seed) & 0xffffff) / static_cast<float>(0xffffff);
}

// Coverage of a pixel by a shape whose edge is `d` pixels away from its centre.
float Coverage(float d) { return Clamp01(0.5f - d); }

// Shapes are signed distances that change by at most about a pixel per pixel, so a block of the
// canvas whose centre lies far outside the shape has no pixel the shape covers. The reach is three
// times the block's half-diagonal, which leaves room for shapes bent by noise or scaled up.
constexpr int kCullBlock = 8;
constexpr float kCullReach = 0.5f + 3.0f * 0.70711f * kCullBlock;

template <class Visit>
void ForEachNearPixelIn(int width, int height, const Sdf& shape, Visit visit) {
  for (int by = 0; by < height; by += kCullBlock) {
    for (int bx = 0; bx < width; bx += kCullBlock) {
      const int ex = std::min(bx + kCullBlock, width), ey = std::min(by + kCullBlock, height);
      if (shape({(bx + ex) * 0.5f, (by + ey) * 0.5f}) > kCullReach) continue;
      for (int y = by; y < ey; ++y)
        for (int x = bx; x < ex; ++x) visit(x, y);
    }
  }
}

}  // namespace

Rgba Hex(uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Shade(Rgba c, float k) {
  if (k <= 1.0f) return {c.r * k, c.g * k, c.b * k, c.a};
  float t = k - 1.0f;
  // The excess over 1 is the share of the way to white: k = 1.2 takes a channel of 0.5 to 0.6.
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

Sdf Circle(P c, float r) {
  return [=](P p) { return Len(p - c) - r; };
}

Sdf Ellipse(P c, float rx, float ry) {
  return [=](P p) {
    P q = p - c;
    float k0 = Len({q.x / rx, q.y / ry});
    float k1 = Len({q.x / (rx * rx), q.y / (ry * ry)});
    // At the centre k1 is zero and the division below would fail, so the depth there is given
    // directly as the smaller radius.
    if (k1 < 1e-6f) return -std::min(rx, ry);
    return k0 * (k0 - 1.0f) / k1;
  };
}

Sdf RoundRect(P c, float halfW, float halfH, float radius) {
  return [=](P p) {
    // With half sizes 10 and 5 and radius 2, a point 13 to the right of the centre has qx = 5 and
    // qy = -3, which gives 5 + 0 - 2 = 3 pixels outside.
    float qx = std::fabs(p.x - c.x) - halfW + radius;
    float qy = std::fabs(p.y - c.y) - halfH + radius;
    float outside = Len({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Sdf Capsule(P a, P b, float r) { return TaperedCapsule(a, b, r, r); }

Sdf TaperedCapsule(P a, P b, float ra, float rb) {
  return [=](P p) {
    P pa = p - a, ba = b - a;
    // The lower limit on the divisor covers a equal to b: h becomes 0 and the shape is a circle of
    // radius ra.
    float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f));
    return Len(pa - ba * h) - (ra + (rb - ra) * h);
  };
}

// Needs at least one point, since v[0] is read unconditionally. The last point joins back to the
// first.
Sdf Polygon(std::vector<P> v) {
  return [v = std::move(v)](P p) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      P e = v[j] - v[i], w = p - v[i];
      P b = w - e * Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-6f));
      d = std::min(d, Dot(b, b));
      bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      // Each edge crossed by a horizontal ray from p flips the sign, so an odd count means inside.
      // The points may therefore run in either direction.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

Sdf RoundPolygon(std::vector<P> points, float radius) { return Offset(Polygon(std::move(points)), radius); }

Sdf Union(Sdf a, Sdf b) {
  return [=](P p) { return std::min(a(p), b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
  return [=](P p) { return std::max(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf b) {
  return [=](P p) { return std::max(a(p), -b(p)); };
}
Sdf Offset(Sdf a, float by) {
  return [=](P p) { return a(p) - by; };
}
Sdf Wobble(Sdf a, uint32_t seed, float scale, float amount) {
  // Noise of 0.5 leaves the edge alone. With amount 1.6, noise of 0.75 adds 0.8 to the distance
  // and pulls the edge inwards by about that much.
  return [=](P p) { return a(p) + (Noise(seed, p.x, p.y, scale) - 0.5f) * 2.0f * amount; };
}

float Noise(uint32_t seed, float x, float y, float scale, int period) {
  float fx = x / scale, fy = y / scale;
  int lp = period > 0 ? std::max(1, static_cast<int>(std::lround(period / scale))) : 0;
  // Rounding down, not towards zero, keeps cells even across the origin: -0.3 belongs to cell -1
  // with fraction 0.7.
  float ix = std::floor(fx), iy = std::floor(fy);
  float tx = Smooth(0, 1, fx - ix), ty = Smooth(0, 1, fy - iy);
  int x0 = static_cast<int>(ix), y0 = static_cast<int>(iy);
  float a = Lattice(x0, y0, seed, lp), b = Lattice(x0 + 1, y0, seed, lp);
  float c = Lattice(x0, y0 + 1, seed, lp), d = Lattice(x0 + 1, y0 + 1, seed, lp);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(uint32_t seed, float x, float y, float scale, int period) {
  // The weights add up to 1, which keeps the sum in the range of Noise. Seeds up to seed + 2 are
  // used, so callers with closer seeds share lattices.
  return 0.5f * Noise(seed, x, y, scale, period) + 0.3f * Noise(seed + 1, x, y, scale / 2, period) +
         0.2f * Noise(seed + 2, x, y, scale / 4, period);
}

uint32_t Rng::Next() {
  // splitmix64
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float Rng::Range(float lo, float hi) {
  return lo + (hi - lo) * (static_cast<float>(Next() >> 8) / static_cast<float>(0xffffff));
}

int Rng::Int(int lo, int hi) {
  // An empty range returns before the remainder by zero and leaves the generator's state
  // untouched.
  if (hi <= lo) return lo;
  return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo));
}

Canvas::Canvas(int width, int height) : width_(width), height_(height), px_(static_cast<size_t>(width) * height) {}

void Canvas::Blend(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float sa = Clamp01(c.a * coverage);
  if (sa <= 0.0f) return;
  Rgba& d = px_[static_cast<size_t>(y) * width_ + x];
  float oa = sa + d.a * (1 - sa);
  if (oa <= 0.0f) return;
  float dw = d.a * (1 - sa);
  // Colours are stored without alpha multiplied in, hence the division by oa. Half-covered white
  // over opaque black gives 0.5 grey; over an empty pixel dw is 0 and the colour stays pure, so
  // soft edges get no dark fringe.
  d = {(c.r * sa + d.r * dw) / oa, (c.g * sa + d.g * dw) / oa, (c.b * sa + d.b * dw) / oa, oa};
}

void Canvas::Fill(const Sdf& shape, Rgba colour) {
  Fill(shape, [colour](P) { return colour; });
}

void Canvas::Fill(const Sdf& shape, const Pattern& pattern) {
  ForEachNearPixelIn(width_, height_, shape, [&](int x, int y) {
    P p{x + 0.5f, y + 0.5f};
    float cov = Coverage(shape(p));
    if (cov > 0) Blend(x, y, pattern(p), cov);
  });
}

void Canvas::Stroke(const Sdf& shape, float width, Rgba colour) {
  // The absolute distance turns the edge into a band: width 2.5 reaches 1.25 pixels to either
  // side.
  Fill([&shape, width](P p) { return std::fabs(shape(p)) - width * 0.5f; }, colour);
}

void Canvas::DrawToon(const Sdf& shape, const Toon& s, const Pattern& pattern) {
  // Light from the upper left and a little in front; y grows downwards.
  const float lx = -0.45f, ly = -0.62f, lz = 0.64f;
  ForEachNearPixelIn(width_, height_, shape, [&](int x, int y) {
    P p{x + 0.5f, y + 0.5f};
    float d = shape(p);
    float outer = Coverage(d);
    if (outer <= 0) return;
    Blend(x, y, s.outline, outer);
    float inner = Coverage(d + s.outlineWidth);
    if (inner <= 0) return;
    float gx = shape({p.x + 0.5f, p.y}) - shape({p.x - 0.5f, p.y});
    float gy = shape({p.x, p.y + 0.5f}) - shape({p.x, p.y - 0.5f});
    float gl = std::sqrt(gx * gx + gy * gy);
    if (gl > 1e-6f) gx /= gl, gy /= gl;
    // The rim is 1 where the outline ends and 0 a bevel further in. With outline 2 and bevel 6, d
    // = -5 gives 0.5.
    float rim = 1.0f - Clamp01((-d - s.outlineWidth) / s.bevel);
    float nz = std::sqrt(std::max(0.0f, 1.0f - rim * rim));
    float lambert = gx * rim * lx + gy * rim * ly + nz * lz;
    Rgba base = pattern ? pattern(p) : s.base;
    // In the flat middle the rim is 0 and lambert is 0.64, between both bands, so the base colour
    // shows. Only slopes near the edge reach the highlight or shadow.
    float hi = Smooth(0.80f, 0.86f, lambert), lo = 1.0f - Smooth(0.30f, 0.36f, lambert);
    Rgba c = Mix(base, Shade(base, 1.0f + s.light), hi);
    c = Mix(c, Shade(base, 1.0f - s.shadow), lo);
    Blend(x, y, WithAlpha(c, base.a), inner);
  });
}

std::vector<uint8_t> Canvas::ToRgba8() const {
  std::vector<uint8_t> out(px_.size() * 4);
  auto q = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  for (size_t i = 0; i < px_.size(); ++i) {
    const Rgba& c = px_[i];
    // Fully transparent pixels carry no colour, so equal pictures give equal bytes.
    bool clear = q(c.a) == 0;
    out[i * 4 + 0] = clear ? 0 : q(c.r);
    out[i * 4 + 1] = clear ? 0 : q(c.g);
    out[i * 4 + 2] = clear ? 0 : q(c.b);
    out[i * 4 + 3] = q(c.a);
  }
  return out;
}

}  // namespace artgen
