// A fresh engine with a small headless output and one camera that maps 1 world unit to 100 output
// pixels, so sprites at 100 pixels per unit land pixel for pixel.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "platform/render/sprite_renderer.h"

namespace engine {
inline void PrintTo(const Color32& c, std::ostream* os) {
  *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine

namespace render_test {

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kW = 200, kH = 100;
  void SetUp() override {
    ASSERT_TRUE(render().InitHeadless(kW, kH));
    camObj = engine::GameObject::Create("Camera");
    camObj->set_tag("MainCamera");
    cam = camObj->AddComponent<engine::Camera>();
    cam->set_orthographicSize(0.5f);  // 100 px tall output: 100 px per unit
    cam->set_backgroundColor(engine::Color::Black());
  }
  engine::RenderModule& render() { return eng.GetModule<engine::RenderModule>(); }

  // A texture of one colour, or with its four quadrants in four colours when `quadrants`.
  static std::shared_ptr<engine::Texture2D> Solid(int w, int h, engine::Color32 c) {
    auto t = engine::Texture2D::Create(w, h, "solid");
    t->Fill(c);
    t->set_filterMode(engine::FilterMode::Point);
    t->Apply();
    return t;
  }
  engine::SpriteRenderer* AddSprite(const std::shared_ptr<engine::Texture2D>& tex, engine::Vector2 pos,
                                    engine::Vector2 pivot = {0.5f, 0.5f}) {
    auto* go = engine::GameObject::Create("Sprite");
    go->transform()->SetPosition({pos.x, pos.y, 0});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    auto s = engine::Sprite::Create(tex, {0, 0, float(tex->width()), float(tex->height())}, pivot, 100);
    r->set_sprite(s);
    return r;
  }
  // Output pixel in screen coordinates (bottom-left origin).
  engine::Color32 Px(int x, int y) { return render().ReadPixel(x, y).value_or(engine::Color32(1, 2, 3)); }

  engine::Engine eng;
  engine::GameObject* camObj = nullptr;
  engine::Camera* cam = nullptr;
};

}  // namespace render_test
