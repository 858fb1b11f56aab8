// Small pictures for the gore tests: opaque bodies, hole masks (red 0 inside a disc, 1 outside) and
// blood decals, all in a fresh engine with a seeded generator and an empty damage registry.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "damage/sprite_with_damage.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace goretest {

inline std::shared_ptr<engine::Texture2D> Solid(int w, int h, engine::Color32 c) {
  auto t = engine::Texture2D::Create(w, h, "solid");
  t->Fill(c);
  return t;
}

// Red 0 (cut) inside a disc of `radius` around the centre, red 1 elsewhere.
inline std::shared_ptr<engine::Texture2D> HoleMask(int w, int h, float radius) {
  auto t = engine::Texture2D::Create(w, h, "hole");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = x + 0.5f - 0.5f * w, dy = y + 0.5f - 0.5f * h;
      t->SetPixel32(
          x, y,
          dx * dx + dy * dy < radius * radius ? engine::Color32(0, 0, 0, 255) : engine::Color32(255, 255, 255, 255));
    }
  return t;
}

inline std::shared_ptr<engine::Sprite> SpriteOf(std::shared_ptr<engine::Texture2D> t, std::string name) {
  auto s = engine::Sprite::FromTexture(std::move(t));
  s->set_name(std::move(name));
  return s;
}

// The stamp as the plain per-pixel loop lays it: every pixel of the window around the centre, turned
// back into the decal, rows outer; visit(column, row from the bottom, decal column, decal row) for
// each one the decal covers.
template <class Visit>
void PlainStamp(int W, int H, int w, int h, float cx, float cy, float rotate, float sx, float sy, Visit&& visit) {
  const double dw = std::ceil(w * static_cast<double>(sx)), dh = std::ceil(h * static_cast<double>(sy));
  const double R = std::ceil(0.5 * std::sqrt(dw * dw + dh * dh));
  const int hw = static_cast<int>(std::ceil(0.5 * w)), hh = static_cast<int>(std::ceil(0.5 * h));
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - R))),
            x1 = std::min(static_cast<int>(std::floor(cx + R)), W);
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - R))),
            y1 = std::min(static_cast<int>(std::floor(cy + R)), H);
  const int t = static_cast<int>(std::floor(cx - hw)), u = static_cast<int>(std::floor(cy - hh));
  const float a = rotate * 0.017453292f;
  for (int i = y0; i <= y1; ++i)
    for (int j = x0; j <= x1; ++j) {
      const float dx = static_cast<float>(j - t - hw), dy = static_cast<float>(i - u - hh);
      const float B = std::floor(std::cos(a) * dx - std::sin(a) * dy),
                  D = std::floor(std::sin(a) * dx + std::cos(a) * dy);
      const int E = static_cast<int>(std::floor(B / sx + hw)), F = static_cast<int>(std::floor(D / sy + hh));
      if (E >= 1 && E < w && F >= 1 && F < h && j < W && i >= 1) visit(j, H - i, E, F);
    }
}

class GoreTest : public ::testing::Test {
 protected:
  GoreTest() {
    eng.random().Seed(1);
    game::SpriteWithDamage::Clear();
  }
  ~GoreTest() override { game::SpriteWithDamage::Clear(); }
  engine::Engine eng;
};

}  // namespace goretest
