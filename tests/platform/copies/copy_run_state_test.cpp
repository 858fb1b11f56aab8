// Components copy by default: every setting comes along, what a component made for itself while
// running (simulation bodies, registrations, caches) never does.
#include <gtest/gtest.h>

#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/render_fixture.h"
#include "platform/render/sprite_renderer.h"

using namespace engine;

namespace {

class CopyRunState : public render_test::RenderFixture {};

TEST_F(CopyRunState, ACopiedLiveRendererAndBodyKeepTheSettingsAndMakeTheirOwnRunTimeState) {
  // Without gravity the bodies keep their height, so both sprites stay on the pixel row sampled
  // below.
  eng.GetModule<PhysicsWorld2D>().set_gravity({0, 0});
  SpriteRenderer* r = AddSprite(Solid(10, 10, {255, 0, 0}), {-0.5f, 0});
  r->set_sortingOrder(7);
  r->set_flipX(true);
  r->set_color({1, 1, 1, 0.5f});
  auto* body = r->gameObject()->AddComponent<Rigidbody2D>();
  r->gameObject()->AddComponent<BoxCollider2D>();
  body->set_gravityScale(0.25f);
  body->set_angularDrag(3);
  body->set_velocity({2, 0});
  // The first frame gives the body its simulation handle, so there is live state that the copy
  // must not share.
  eng.Frame(0.02);
  ASSERT_NE(body->handle(), nullptr);

  GameObject* copy = Instantiate(r->gameObject());
  copy->transform()->SetPosition({0.5f, 0, 0});
  auto* cr = copy->GetComponent<SpriteRenderer>();
  auto* cb = copy->GetComponent<Rigidbody2D>();
  EXPECT_EQ(cr->sortingOrder(), 7);
  EXPECT_TRUE(cr->flipX());
  EXPECT_EQ(cr->color().a, 0.5f);
  // The draw sequence belongs to the registration, not to the settings, so it has to differ.
  EXPECT_NE(cr->drawSequence(), r->drawSequence());
  EXPECT_EQ(cb->gravityScale(), 0.25f);
  EXPECT_EQ(cb->angularDrag(), 3);
  eng.Frame(0.02);
  ASSERT_NE(cb->handle(), nullptr);
  EXPECT_NE(cb->handle(), body->handle());
  EXPECT_NEAR(cb->velocity().x, 2, 1e-4f);  // the motion comes along
  // One collider on each body: the copied collider joined the copied body and did not add itself
  // to the original's.
  EXPECT_EQ(cb->attachedColliderCount(), 1);
  EXPECT_EQ(body->attachedColliderCount(), 1);
  // Both draw: the copy registered itself with the render module.
  eng.Frame(0);
  // Turns a world x into a pixel column, 100 pixels per unit around column 100: x = 0.54 gives
  // 154.
  auto at = [&](GameObject* g) { return Px(100 + static_cast<int>(g->transform()->position().x * 100), 50); };
  EXPECT_EQ(at(copy), at(r->gameObject()));
  // Half-transparent red, so the channel is checked against a threshold and not against 255.
  EXPECT_GT(at(copy).r, 100);
  Destroy(r->gameObject());
  eng.Frame(0.02);
  // The copy's body must survive the original's destruction, which it could not if they shared a
  // handle.
  EXPECT_NE(cb->handle(), nullptr);
  EXPECT_EQ(cb->attachedColliderCount(), 1);
}

}  // namespace
