// Canvas: an RGBA float drawing surface for the art generator, with anti-aliased shape fills driven by
// signed distance functions, a cartoon "toon" fill (outline, banded light and rim shadow) and a seeded
// noise source. Rows count from the top, like the PNG files it ends up in.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace artgen {

inline constexpr float kPi = 3.14159265f;

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB in sRGB.
Rgba Hex(uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);
// k < 1 darkens towards black, k > 1 lightens towards white.
Rgba Shade(Rgba c, float k);
Rgba WithAlpha(Rgba c, float a);

struct P {
  float x = 0, y = 0;
};
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, float k) { return {a.x * k, a.y * k}; }

// Signed distance in pixels: negative inside.
using Sdf = std::function<float(P)>;
// Colour of a shape's surface at a point, before lighting.
using Pattern = std::function<Rgba(P)>;

Sdf Circle(P c, float r);
Sdf Ellipse(P c, float rx, float ry);
Sdf RoundRect(P c, float halfW, float halfH, float radius);
Sdf Capsule(P a, P b, float r);
// A capsule whose radius changes from ra at a to rb at b.
Sdf TaperedCapsule(P a, P b, float ra, float rb);
Sdf Polygon(std::vector<P> points);
// A polygon whose corners are rounded by `radius` (the shape grows by that much).
Sdf RoundPolygon(std::vector<P> points, float radius);
Sdf Union(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
// Grows (positive) or shrinks (negative) a shape.
Sdf Offset(Sdf a, float by);
// Moves the edge by a noise field so outlines look hand drawn or torn.
Sdf Wobble(Sdf a, uint32_t seed, float scale, float amount);

// Deterministic value noise in [0,1]; `period` > 0 makes it tile every `period` pixels.
float Noise(uint32_t seed, float x, float y, float scale, int period = 0);
// Fractal sum of three octaves, in [0,1].
float Fbm(uint32_t seed, float x, float y, float scale, int period = 0);

// A small deterministic generator (the standard distributions are not the same on every library).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t Next();
  // Uniform float in [lo, hi].
  float Range(float lo, float hi);
  // Uniform int in [lo, hi).
  int Int(int lo, int hi);

 private:
  uint64_t state_;
};

struct Toon {
  Rgba base;
  Rgba outline = Hex(0x1d1a1f);
  float outlineWidth = 2.0f;
  // Depth over which the rim shadow fades into the flat middle.
  float bevel = 6.0f;
  // Strength of the highlight and shadow bands.
  float light = 0.22f;
  float shadow = 0.30f;
};

inline Toon Style(Rgba base, float outlineWidth = 2.0f, float bevel = 6.0f) {
  Toon t;
  t.base = base;
  t.outlineWidth = outlineWidth;
  t.bevel = bevel;
  return t;
}

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Rgba At(int x, int y) const { return px_[static_cast<size_t>(y) * width_ + x]; }
  void Set(int x, int y, Rgba c) { px_[static_cast<size_t>(y) * width_ + x] = c; }
  // Source-over blend of c scaled by coverage (0..1).
  void Blend(int x, int y, Rgba c, float coverage);

  void Fill(const Sdf& shape, Rgba colour);
  void Fill(const Sdf& shape, const Pattern& pattern);
  // A line of `width` pixels along the shape's edge.
  void Stroke(const Sdf& shape, float width, Rgba colour);
  // Outline plus a lit, banded interior: the cartoon look every sprite shares.
  void DrawToon(const Sdf& shape, const Toon& style, const Pattern& pattern = nullptr);

  // 8-bit RGBA, rounded, rows from the top.
  std::vector<uint8_t> ToRgba8() const;

 private:
  int width_, height_;
  std::vector<Rgba> px_;
};

}  // namespace artgen
