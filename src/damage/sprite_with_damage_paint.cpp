// The painters of SpriteWithDamage: rotated, scaled decal stamps with a per-pixel blend, filling
// transparency from a second image, and sliding a wound out to the edge of the opaque shape.
#include <algorithm>
#include <cmath>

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

void SpriteWithDamage::AddDecal(engine::Texture2D& texture, const engine::Texture2D& decal,
                                MethodOverlayColor overlayColor, float centerX, float centerY, float rotate,
                                float scaleX, float scaleY) {
  if (!overlayColor || !std::isfinite(centerX) || !std::isfinite(centerY) || !std::isfinite(rotate) ||
      !(std::fabs(scaleX) > 1e-6f) || !(std::fabs(scaleY) > 1e-6f) || !std::isfinite(scaleX) || !std::isfinite(scaleY))
    return;
  const int W = texture.width(), H = texture.height();
  const int w = decal.width(), h = decal.height();
  const double dw = std::ceil(w * static_cast<double>(scaleX)), dh = std::ceil(h * static_cast<double>(scaleY));
  const double R = std::ceil(0.5 * std::sqrt(dw * dw + dh * dh));
  const int hw = static_cast<int>(std::ceil(0.5 * w)), hh = static_cast<int>(std::ceil(0.5 * h));
  // Clamp before converting: a far-off centre must not overflow the loop bounds.
  auto toInt = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
  const int x0 = std::max(0, toInt(std::floor(centerX - R))), x1 = std::min(toInt(std::floor(centerX + R)), W);
  const int y0 = std::max(0, toInt(std::floor(centerY - R))), y1 = std::min(toInt(std::floor(centerY + R)), H);
  const int t = toInt(std::floor(centerX - hw)), u = toInt(std::floor(centerY - hh));
  const float a = rotate * 0.017453292f;
  const float ca = std::cos(a), sa = std::sin(a);
  const float invSx = 1.0f / scaleX, invSy = 1.0f / scaleY;
  std::span<engine::Color32> dst = texture.MutablePixels();
  const std::vector<engine::Color32>& src = decal.GetPixels32();
  for (int i = std::max(y0, 1); i <= y1; ++i) {
    const float dy = static_cast<float>(i - u - hh);
    engine::Color32* row = dst.data() + static_cast<size_t>(H - i) * W;
    for (int j = x0; j <= x1 && j < W; ++j) {
      const float dx = static_cast<float>(j - t - hw);
      const float B = std::floor(ca * dx - sa * dy), D = std::floor(sa * dx + ca * dy);
      const int E = static_cast<int>(std::floor(B * invSx + hw)), F = static_cast<int>(std::floor(D * invSy + hh));
      if (E < 1 || E >= w || F < 1 || F >= h) continue;
      engine::Color32& px = row[j];
      px = engine::Color32(overlayColor(px.ToColor(), src[static_cast<size_t>(F) * w + E].ToColor()));
    }
  }
}

void SpriteWithDamage::AddColorInsteadAlpha(engine::Texture2D& texture, const engine::Texture2D& decal, bool apply) {
  std::span<engine::Color32> dst = texture.MutablePixels();
  const std::vector<engine::Color32>& src = decal.GetPixels32();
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
