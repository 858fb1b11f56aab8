// Smoke at a hit: it restarts at the spot until its life is used up (also with a puff that stops on
// its last frame), follows the struck body, ends with it, and a newer hit close by replaces it.
#include "damage/cloud_smoke_hit.h"

#include <gtest/gtest.h>

#include "animation/animation_sprite.h"
#include "animation/animator_sprite.h"
#include "damage/gore_fixtures.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace {

// Shares one limb among the clouds of a test and clears the static list of clouds, through which a
// new hit finds the older ones.
class SmokeTest : public goretest::GoreTest {
 protected:
  SmokeTest() {
    game::CloudSmokeHit::list.clear();
    parent = engine::GameObject::Create("Effects");
    limb = engine::GameObject::Create("Limb");
    for (int i = 0; i < 4; ++i)
      frames.push_back(goretest::SpriteOf(goretest::Solid(4, 4, {200, 200, 200, 255}), "Smoke"));
  }
  // Builds a cloud that waits for its hit: the animation is chosen but does not play at start.
  game::CloudSmokeHit* Cloud(const char* name) {
    auto* go = engine::GameObject::Create(name, parent->transform());
    go->AddComponent<engine::SpriteRenderer>();
    auto* a = go->AddComponent<game::AnimatorSprite>();
    std::vector<engine::Sprite*> raw;
    // The animation takes raw pointers, while the fixture's frames keep the sprites alive.
    for (auto& f : frames) raw.push_back(f.get());
    a->animations.push_back(game::MakeAnimationSprite("Puff", raw));
    a->initialAnimation = "Puff";
    a->playStart = false;
    a->loop = false;  // the puff stops on its last frame
    a->SwitchAnimation("Puff");
    auto* c = go->AddComponent<game::CloudSmokeHit>();
    // At speed 1 the fade distance of 0.5 is covered in half a second, so a life of 2 seconds
    // holds about four cycles.
    c->speed = 1;
    c->direction = 90;
    c->timeLive = 2;
    c->distanceFade = 0.5f;  // a cycle of half a second
    return c;
  }
  game::BloodHit HitAt(engine::Vector2 p) {
    game::BloodHit h;
    h.point = p;
    h.collider = limb->transform();
    return h;
  }
  void Seconds(float s) {
    for (float t = 0; t < s; t += 0.05f) eng.Frame(0.05f);
  }
  engine::GameObject *parent = nullptr, *limb = nullptr;
  std::vector<std::shared_ptr<engine::Sprite>> frames;
};

TEST_F(SmokeTest, ItRestartsAtTheMovingSpotUntilItsLifeIsUsedUp) {
  game::CloudSmokeHit* c = Cloud("Smoke");
  eng.Frame(0.05f);
  c->OnEffectHitBullet(HitAt({1, 1}));
  // 1.6 seconds is past the first cycle but inside the life of 2, so the cloud must have restarted
  // and still be active.
  Seconds(1.6f);
  EXPECT_TRUE(c->gameObject()->activeSelf());
  EXPECT_GE(c->restarts(), 1) << "a puff that stops on its last frame restarts";
  // The hit was at x 1 on a limb at the origin. With the limb at x 3 the remembered spot is at x
  // 4, and a cloud that restarted at the old point would fail the 3.5 bound.
  limb->transform()->SetPosition({3, 0, 0});
  const int before = c->restarts();
  // Stops at the first restart after the move, since the cloud takes the new spot when a cycle
  // begins. The limit keeps a cloud that has ended from looping here.
  for (int i = 0; i < 40 && c->restarts() == before; ++i) eng.Frame(0.05f);
  ASSERT_GT(c->restarts(), before);
  EXPECT_GT(c->transform()->position().x, 3.5f) << "the next cycle starts at the spot on the moved limb";
  Seconds(3.0f);
  EXPECT_FALSE(c->gameObject()->activeSelf()) << "its life is over";
}

TEST_F(SmokeTest, ItEndsWithTheStruckBody) {
  game::CloudSmokeHit* c = Cloud("Smoke");
  eng.Frame(0.05f);
  c->OnEffectHitBullet(HitAt({1, 1}));
  engine::Destroy(limb);
  // Shorter than the life of 2 seconds, so the cloud can only have gone because its limb did.
  Seconds(1.6f);
  EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(SmokeTest, ANewerHitCloserThanMinRadiusReplacesTheOlderCloud) {
  game::CloudSmokeHit* a = Cloud("A");
  game::CloudSmokeHit* b = Cloud("B");
  game::CloudSmokeHit* c = Cloud("C");
  eng.Frame(0.05f);
  a->OnEffectHitBullet(HitAt({0, 0}));
  b->OnEffectHitBullet(HitAt({0.3f, 0}));
  EXPECT_TRUE(a->gameObject()->activeSelf()) << "0.3 apart: both stay";
  // The third hit lies between the other two and within reach of both, so it ends both clouds. No
  // frame runs in between: the replacement happens inside the hit call.
  c->OnEffectHitBullet(HitAt({0.2f, 0.1f}));
  EXPECT_FALSE(b->gameObject()->activeSelf()) << "0.14 apart on the same limb";
  EXPECT_FALSE(a->gameObject()->activeSelf()) << "0.22 apart on the same limb";
  EXPECT_TRUE(c->gameObject()->activeSelf());
}

}  // namespace
