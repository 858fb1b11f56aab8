// Sprites f0..f9 on one sheet and a helper that builds an object with a SpriteRenderer and a
// configured flip-book animator, woken only after its settings are in place (as a scene would).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "animation/animator_sprite.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace fliptest {

class FlipbookTest : public ::testing::Test {
 protected:
  engine::Engine eng;
  std::shared_ptr<engine::Texture2D> sheet = engine::Texture2D::Create(16, 16, "sheet");
  std::vector<std::shared_ptr<engine::Sprite>> sprites = MakeSprites();
  std::shared_ptr<engine::Sprite> sceneSprite =
      engine::Sprite::Create(sheet, {0, 0, 1, 1}, {0.5f, 0.5f}, 100, {}, "scene");

  std::vector<std::shared_ptr<engine::Sprite>> MakeSprites() {
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (int i = 0; i < 10; ++i)
      out.push_back(engine::Sprite::Create(sheet, {0, 0, 2, 2}, {0.5f, 0.5f}, 100, {}, "f" + std::to_string(i)));
    return out;
  }
  engine::Sprite* S(int i) { return sprites[static_cast<size_t>(i)].get(); }
  // A sequence of the sprites with the given indices.
  game::AnimationSprite Seq(std::string name, std::vector<int> indices) {
    std::vector<engine::Sprite*> list;
    for (int i : indices) list.push_back(S(i));
    return game::MakeAnimationSprite(std::move(name), list);
  }
  // Index into `sprites` of what a renderer shows (-1 for the scene's sprite, -2 for none).
  int Shown(const engine::SpriteRenderer& r) {
    for (size_t i = 0; i < sprites.size(); ++i)
      if (r.sprite() == sprites[i].get()) return static_cast<int>(i);
    return r.sprite() == sceneSprite.get() ? -1 : -2;
  }

  template <class A = game::AnimatorSprite>
  A* Make(const std::function<void(A&)>& configure, const std::string& name = "Flash") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<engine::SpriteRenderer>()->set_sprite(sceneSprite);
    A* a = go->AddComponent<A>();
    configure(*a);
    go->SetActive(true);
    return a;
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) eng.Frame(dt);
  }
};

}  // namespace fliptest
