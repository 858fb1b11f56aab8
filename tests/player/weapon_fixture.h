// A weapon on a hand-stepped engine: a flip-book with every sequence the reload chains use, a
// cartridge that only counts its shots, and a Pull() that polls and fires as the player does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/animator_sprite.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "player/weapon_cartridge.h"
#include "player/weapon_hands.h"

namespace test_player {

class CountingCartridge : public game::WeaponCartridge {
 public:
  int shots = 0;
  void Shot(game::WeaponHands&, float) override { ++shots; }
};

class WeaponFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;

  // Builds the weapon; `setup` sets its fields before it wakes.
  template <class F>
  game::WeaponHands* MakeWeapon(F&& setup) {
    engine::GameObject* go = engine::GameObject::Create("Gun");
    go->SetActive(false);
    go->AddComponent<engine::SpriteRenderer>();
    auto* book = go->AddComponent<game::AnimatorSprite>();
    book->speed = 60;  // one frame per engine frame
    book->playStart = false;
    for (auto [name, n] : std::vector<std::pair<std::string, int>>{
             {"Idle", 1}, {"Shot", 3}, {"Reload", 8}, {"Open", 2}, {"Insert", 2}, {"Bolt", 4}, {"Long", 8}})
      book->animations.push_back(game::MakeAnimationSprite(name, Frames(name, n)));
    book->SwitchAnimation("Idle");
    auto* w = go->AddComponent<game::WeaponHands>();
    w->animator = book;
    cartridge = std::make_shared<CountingCartridge>();
    w->cartridge = cartridge;
    w->shotAnimations.push_back({"Shot", {}});
    w->addBulletAnim = "Reload";
    w->reloadCompleteAnim = "Idle";
    w->set_magazine(1000000);
    setup(*w);
    go->SetActive(true);
    return w;
  }

  // One frame of the player's firing poll with the trigger held or not; returns whether it fired.
  bool Pull(game::WeaponHands& w, bool trigger) {
    bool fired = false;
    if (w.IsReady(trigger)) {
      w.Shot(0);
      fired = true;
    }
    eng.Frame(kDt);
    return fired;
  }
  int PullFor(game::WeaponHands& w, bool trigger, int frames) {
    int n = 0;
    for (int i = 0; i < frames; ++i) n += Pull(w, trigger) ? 1 : 0;
    return n;
  }
  // Frames until the reload ends (at most `limit`); -1 if it never does.
  int FramesToReloadEnd(game::WeaponHands& w, bool trigger, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (!w.stateReload) return i;
      Pull(w, trigger);
    }
    return -1;
  }

  engine::Engine eng;
  std::shared_ptr<CountingCartridge> cartridge;

 private:
  std::vector<engine::Sprite*> Frames(const std::string& name, int n) {
    std::vector<engine::Sprite*> out;
    auto tex = engine::Texture2D::Create(2, 2, name);
    for (int i = 0; i < n; ++i)
      out.push_back(
          engine::Sprite::Create(tex, {0, 0, 2, 2}, {0.5f, 0.5f}, 100, {}, name + "_" + std::to_string(i)).get());
    return out;
  }
};

}  // namespace test_player
