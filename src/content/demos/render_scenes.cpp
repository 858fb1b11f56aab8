/*
 * Builds a test picture from textures painted in code: a checker for the floor and cards, a
 * notched disc for the markers. Build is the callback registered for the scene. Place does the
 * common work of creating an object, setting its local position and giving it a sprite renderer;
 * Build then alters tint, flip, order or scale through the returned pointer. Once the scene runs,
 * one component turns a marker and another submits overlay text each frame.
 */
#include "content/demos/render_scenes.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/render_module.h"
#include "platform/render/sorting.h"
#include "platform/render/sprite_renderer.h"

namespace game::content {

namespace {

using engine::Color;
using engine::Color32;

// Turns its object at a steady rate.
class Spin : public engine::Component {
  ENGINE_COMPONENT(Spin)
 public:
  // Scaling by the frame time keeps the rate independent of the frame rate: at 45 degrees per
  // second a full turn takes 8 seconds.
  void Update() override { transform()->Rotate(degreesPerSecond * engine::Time::deltaTime()); }
  float degreesPerSecond = 45;
};

// Draws two lines of text in the screen-space overlay every frame.
class OverlayCaption : public engine::Component {
  ENGINE_COMPONENT(OverlayCaption)
 public:
  void LateUpdate() override {
    auto* render = engine::Engine::Current()->FindModule<engine::RenderModule>();
    if (!render) return;
    // At an output height of 720 the two lines land at y 660 and 612.
    float y = static_cast<float>(render->outputHeight()) - 60;
    for (const char* line : {"金币:1234", "Загрузка..."}) {
      auto tex = engine::Font::Default().Render(line, 36);
      if (!tex) continue;
      held_.push_back(tex);  // alive until the end of the frame
      render->SubmitOverlayQuad(tex.get(), {}, {24, y, float(tex->width()), float(tex->height())}, 0,
                                {1, 0.85f, 0.2f, 1}, 0);
      y -= 48;
    }
    // Each frame adds up to two textures, so with both lines rendered the list reaches 10 on the
    // fifth frame and is cut back to 2. The survivors must be the newest ones, because this
    // frame's quads were submitted with raw pointers to them.
    if (held_.size() > 8) held_.erase(held_.begin(), held_.end() - 2);
  }

 private:
  std::vector<std::shared_ptr<engine::Texture2D>> held_;
};

std::shared_ptr<engine::Texture2D> Checker(int size, Color32 a, Color32 b) {
  auto t = engine::Texture2D::Create(size, size, "checker");
  // Squares are 8 pixels wide and the parity of their column plus row picks the colour: pixel (0,
  // 0) gives 0 and takes b, pixel (8, 0) gives 1 and takes a.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->SetPixel32(x, y, ((x / 8 + y / 8) % 2) ? a : b);
  t->set_filterMode(engine::FilterMode::Point);
  t->Apply();
  return t;
}

// A soft disc with an arrow-like notch on its right, so turns and mirrors are visible.
std::shared_ptr<engine::Texture2D> Marker(int size) {
  auto t = engine::Texture2D::Create(size, size, "marker");
  // For size 96 the centre is 47.5, between the two middle pixels, which keeps the disc symmetric.
  // Below, d is the distance from it as a fraction of the radius, 1 at the rim.
  const float c = (size - 1) / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy) / c;
      if (d > 1) continue;
      const bool arrow = dx > 0 && std::fabs(dy) < dx * 0.5f;
      // Alpha is full up to d = 5/6 and fades over the last sixth: d = 0.9 gives 0.6. The dark
      // wedge skips the fade and stays opaque to the rim.
      t->SetPixel(x, y, arrow ? Color(0.1f, 0.1f, 0.1f, 1) : Color(1, 1, 1, engine::mathf::Clamp01((1 - d) * 6)));
    }
  t->Apply();
  return t;
}

engine::SpriteRenderer* Place(const std::shared_ptr<engine::Sprite>& s, engine::Vector2 pos, const char* name,
                              engine::Transform* parent = nullptr) {
  auto* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({pos.x, pos.y, 0});
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(s);
  return r;
}

void Build(engine::Scene&) {
  auto* camObj = engine::GameObject::Create("Main Camera");
  camObj->set_tag("MainCamera");
  camObj->transform()->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->set_orthographicSize(3.6f);
  cam->set_backgroundColor({0.12f, 0.14f, 0.18f, 1});

  // 64 pixels at 20 per unit make 3.2 units; the scale below stretches that to 12.8 by 1.28.
  auto floor = engine::Sprite::FromTexture(Checker(64, {60, 70, 90}, {40, 48, 64}), 20);
  auto* bg = Place(floor, {0, -2.2f}, "Floor");
  bg->set_sortingOrder(-10);
  bg->transform()->SetLocalScale({4, 0.4f, 1});

  // The markers share this one sprite, which works because every variation is set on the renderer
  // or the transform, not on the sprite.
  auto marker = engine::Sprite::FromTexture(Marker(96), 100);
  Place(marker, {-4.5f, 1}, "Plain");
  Place(marker, {-2.5f, 1}, "Spinning")->gameObject()->AddComponent<Spin>();
  Place(marker, {-0.5f, 1}, "FlipX")->set_flipX(true);
  auto* tinted = Place(marker, {1.5f, 1}, "Tinted");
  tinted->set_color({1, 0.3f, 0.3f, 0.8f});
  Place(marker, {3.5f, 1}, "Wide")->transform()->SetLocalScale({1.6f, 0.7f, 1});

  // A rotated child of a stretched parent is skewed: drawn as geometry.
  auto* stretched = engine::GameObject::Create("Stretched");
  stretched->transform()->SetPosition({5.2f, -1.2f, 0});
  stretched->transform()->SetLocalScale({2, 1, 1});
  Place(marker, {0, 0}, "Skewed", stretched->transform())->transform()->SetLocalEulerZ(30);

  // Three cards in a sorting group stay together above a loose card with a higher order.
  auto card = engine::Sprite::FromTexture(Checker(48, {230, 200, 120}, {200, 90, 60}), 60);
  auto* loose = Place(card, {-2.0f, -1.3f}, "Loose");
  loose->set_sortingOrder(50);
  loose->set_color({0.6f, 0.8f, 1, 1});
  auto* group = engine::GameObject::Create("Hand");
  group->transform()->SetPosition({-1.2f, -1.2f, 0});
  group->AddComponent<engine::SortingGroup>()->set_sortingOrder(100);
  // The orders 0, -1 and -2 rank the cards only among themselves, the first on top. Against the
  // loose card's 50 it is the group's own 100 that counts. The cards fan out at 10, 0 and -10
  // degrees.
  for (int i = 0; i < 3; ++i) {
    auto* c = Place(card, {i * 0.45f, 0}, "Card", group->transform());
    c->set_sortingOrder(-i);
    c->transform()->SetLocalEulerZ(10.0f - i * 10.0f);
  }

  // World-space text: a sprite of a rendered line.
  if (auto text = engine::Font::Default().Render("Threefold", 48)) {
    // The font cache owns the texture; keep one for the scene's sprite.
    auto kept = text->Clone("title");
    Place(engine::Sprite::FromTexture(kept, 100), {2.5f, -1.3f}, "Title")->set_color({0.7f, 1, 0.7f, 1});
  }
  engine::GameObject::Create("Caption")->AddComponent<OverlayCaption>();
}

}  // namespace

void RegisterRenderScenes() { engine::SceneManager::Register("RenderTest", Build); }

}  // namespace game::content
