// Small pictures for the gore tests: opaque bodies, hole masks (red 0 inside a disc, 1 outside) and
// blood decals, all in a fresh engine with a seeded generator and an empty damage registry.
#pragma once

#include <gtest/gtest.h>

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
