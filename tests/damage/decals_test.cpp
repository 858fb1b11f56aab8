// Hit clouds and the decal rings: one shot's clouds do not stack, the ring reuses its oldest slot,
// and a ring without slots places nothing.
#include <gtest/gtest.h>

#include "damage/cloud_blood.h"
#include "damage/decals.h"
#include "damage/gore_fixtures.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace {

using goretest::GoreTest;

TEST_F(GoreTest, TwoPelletsOfOneShotShiftTheSecondCloudAlongItsOwnX) {
  auto* a = engine::GameObject::Create("CloudA")->AddComponent<game::CloudBlood>();
  auto* b = engine::GameObject::Create("CloudB")->AddComponent<game::CloudBlood>();
  game::BloodHit hit;
  hit.point = {1, 2};
  hit.normal = {-1, 0};  // the cloud turns to face along +x
  hit.idShot = 41;
  // The last shot's id is static and shared by all clouds. Setting it to 40 makes shot 41 a new
  // one whatever ran before.
  game::CloudBlood::lastIdShot = 40;
  a->OnEffectHitBullet(hit);
  EXPECT_FLOAT_EQ(a->transform()->position().x, 1);
  b->OnEffectHitBullet(hit);
  // The second cloud of shot 41 is moved 0.375 along its own x, which is world +x after it turned
  // against the normal: 1 + 0.375. It may also sink by up to maxDist, so its height is checked as
  // a range.
  EXPECT_NEAR(b->transform()->position().x, 1.375f, 1e-5f);
  EXPECT_LE(b->transform()->position().y, 2.0f);
  EXPECT_GE(b->transform()->position().y, 2.0f - game::CloudBlood::maxDist);
  hit.idShot = 42;
  // The same cloud is placed afresh, and the new id ends the shifting, so x is back at the hit
  // point.
  a->OnEffectHitBullet(hit);
  EXPECT_FLOAT_EQ(a->transform()->position().x, 1) << "a new shot is not shifted";
}

TEST_F(GoreTest, TheSixthDecalOfFiveMovesTheFirstAndRingsWithoutSlotsPlaceNothing) {
  auto* holder = engine::GameObject::Create("Decals");
  auto* decals = holder->AddComponent<game::Decals>();
  decals->original = engine::GameObject::Create("Decal");
  auto* floor = holder->AddComponent<game::DecalsOnFloor>();  // max 0
  floor->list = {{"blood", engine::GameObject::Create("FloorDecal")}};
  // The frame lets the components wake, which hides the template and sets up the rings from the
  // sizes given above.
  eng.Frame(0.016f);
  std::vector<engine::GameObject*> placed;
  // The decals go to x 0 to 5 in a ring of five, so the sixth call returns the first object again,
  // now at x 5.
  for (int i = 0; i < 6; ++i) placed.push_back(decals->AddDecal({static_cast<float>(i), 0}));
  EXPECT_EQ(placed[5], placed[0]);
  EXPECT_NE(placed[4], placed[0]);
  EXPECT_FLOAT_EQ(placed[0]->transform()->position().x, 5);
  EXPECT_FALSE(decals->original->activeSelf()) << "the template hides";
  // The name is in the list, so the null comes from the missing slots. The second ring below has
  // slots but does not know ash, and gives null for that reason.
  EXPECT_EQ(floor->AddDecal({0, 0}, "blood"), nullptr);

  auto* floor2 = holder->AddComponent<game::DecalsOnFloor>();
  floor2->max = 2;
  floor2->list = floor->list;
  eng.Frame(0.016f);
  EXPECT_EQ(floor2->AddDecal({0, 0}, "ash"), nullptr);
  engine::GameObject* d = floor2->AddDecal({3, 1}, "blood");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->activeSelf());
  // Placed decals hang under the holder, not under the object they were copied from.
  EXPECT_EQ(d->transform()->parent(), holder->transform());
}

}  // namespace

namespace {

class SplatterTest : public goretest::GoreTest {};

TEST_F(SplatterTest, SplatterThrowsDropsFromItsRingAndWithoutSlotsThrowsNone) {
  auto* parent = engine::GameObject::Create("Splatter");
  auto* dropGo = engine::GameObject::Create("Drop", parent->transform());
  dropGo->AddComponent<engine::SpriteRenderer>();
  auto* templ = dropGo->AddComponent<game::Blood>();
  auto* splatter = parent->AddComponent<game::SplatterBlood>();
  splatter->drops = templ;
  splatter->max = 2;
  // Woken after the other one, so the static main must point to it, even though it has no slots to
  // throw from.
  auto* none = engine::GameObject::Create("None")->AddComponent<game::SplatterBlood>();
  none->drops = templ;
  none->max = 0;
  eng.Frame(0.016f);
  EXPECT_EQ(game::SplatterBlood::main.Get(), none) << "the last one woken";
  EXPECT_FALSE(dropGo->activeSelf()) << "the template hides";
  // The arguments are the start point, the floor height, the speed and the angle in degrees.
  game::Blood* a = splatter->Add({1, 2}, -1, 2, 0);
  game::Blood* b = splatter->Add({3, 2}, -1, 2, 90);
  game::Blood* c = splatter->Add({5, 2}, -1, 2, 180);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(c, a) << "the third of two slots reuses the first";
  EXPECT_FLOAT_EQ(c->transform()->position().x, 5);
  EXPECT_FLOAT_EQ(c->floor, -1);
  // Speed 2 at 180 degrees gives 2 * cos(180) = -2. Together with the position and floor this
  // shows that the reused drop took over the new throw completely.
  EXPECT_FLOAT_EQ(c->move.x, -2);
  EXPECT_TRUE(c->enabled());
  EXPECT_EQ(none->Add({0, 0}, 0, 1, 0), nullptr);
}

}  // namespace
