// The muscles of a fallen body and the kinds as assets.
#include <gtest/gtest.h>

#include "damage/ragdoll_muscles.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody_2d.h"
#include "zombies/zombie_kind.h"

namespace {

// The hinge sits on the child and is connected to the parent body.
struct Pair {
  engine::HingeJoint2D* hinge;
  engine::Rigidbody2D* parent;
};

// Both circles lie at the origin and only the child is turned, so the hinge angle comes from
// partDegrees alone.
Pair MakePair(float partDegrees, engine::JointAngleLimits2D limits) {
  engine::GameObject* p = engine::GameObject::Create("Parent");
  auto* pb = p->AddComponent<engine::Rigidbody2D>();
  p->AddComponent<engine::CircleCollider2D>()->set_radius(0.2f);
  engine::GameObject* c = engine::GameObject::Create("Child");
  c->AddComponent<engine::Rigidbody2D>();
  c->AddComponent<engine::CircleCollider2D>()->set_radius(0.2f);
  c->transform()->SetEulerZ(partDegrees);
  auto* h = c->AddComponent<engine::HingeJoint2D>();
  h->set_connectedBody(pb);
  h->set_limits(limits);
  h->set_useLimits(true);
  return {h, pb};
}

TEST(MuscleJointLimits, HoldsAHingeAtItsAngleOnlyWithinItsLimits) {
  engine::Engine eng;
  // The angle is the parent's rotation less the part's: a part at -30 sits at 30.
  Pair inside = MakePair(-30, {45, -90});
  game::MuscleJointLimits held(inside.hinge);
  EXPECT_FLOAT_EQ(held.limits.min, -90);
  EXPECT_FLOAT_EQ(held.limits.max, 45);
  // The constructor narrows the hinge to a one-degree band from its present angle, 30 to 31, and
  // keeps the wide limits for ResetLimits.
  EXPECT_NEAR(inside.hinge->limits().min, 30, 1e-3);
  EXPECT_NEAR(inside.hinge->limits().max, 31, 1e-3);
  held.ResetLimits();
  EXPECT_FLOAT_EQ(inside.hinge->limits().min, -90);

  // This part sits at 60, past the maximum of 45, so its limits are left as they were.
  Pair outside = MakePair(-60, {-90, 45});
  game::MuscleJointLimits left(outside.hinge);
  EXPECT_FLOAT_EQ(outside.hinge->limits().max, 45);
}

TEST(MuscleTimeReflex, TwitchesOncePerStepCrossedAndEndsWithItsJoint) {
  engine::Engine eng;
  Pair pair = MakePair(0, {-10, 10});
  game::MuscleTimeReflex reflex(pair.hinge);
  reflex.timeReflex = 1.0f;
  reflex.sizeTimeStep = 0.25f;
  int active = 0;
  while (reflex.UpdateReflex(0.1f)) ++active;
  // A reflex of 1.0 in updates of 0.1 stays active for ten calls; the eleventh returns false and
  // ends the loop.
  EXPECT_EQ(active, 10);
  game::MuscleTimeReflex gone(pair.hinge);
  // A destroyed hinge ends the reflex on its first update, whatever time is left.
  engine::Destroy(pair.hinge);
  EXPECT_FALSE(gone.UpdateReflex(0.1f));
}

TEST(ZombieKind, ParsesDefensively) {
  engine::Engine eng;
  EXPECT_FALSE(game::ParseZombieKind("[1, 2]", "list").has_value());
  EXPECT_FALSE(game::ParseZombieKind("{not json", "broken").has_value());
  // Each bad field falls back by itself, so the good ones beside it still count and the kind as a
  // whole is accepted.
  auto kind = game::ParseZombieKind(
      R"({"name": "x", "health": "lots", "speed": 1e9, "skin": "../../etc", "person": true,
          "colorsBody": [[1, 0.5, 0.2], [1, "red", 0], 4], "damageStrike": 2})",
      "test");
  ASSERT_TRUE(kind.has_value());
  EXPECT_EQ(kind->character->health, 10) << "a bad health keeps the default";
  EXPECT_FLOAT_EQ(kind->speed, 1) << "an absurd speed keeps the default";
  EXPECT_EQ(kind->skin, "skin1") << "a skin is a folder name, never a path";
  EXPECT_TRUE(kind->person);
  EXPECT_NE(dynamic_cast<game::AlivePersonCharacter*>(kind->character.get()), nullptr);
  // Only [1, 0.5, 0.2] survives: the second entry holds a word and the third is no list. Bad
  // entries are dropped one by one.
  ASSERT_EQ(kind->character->colorsBody.size(), 1u);
  EXPECT_FLOAT_EQ(kind->character->damageStrike, 2);
}

TEST(ZombieKind, TheShippedKindsLoadWithTheirControllers) {
  engine::Engine eng;
  const auto kinds = game::LoadZombieKinds();
  // The lower bounds leave room for more kinds, but the count of persons below is exact, so a
  // second person kind fails this test.
  ASSERT_GE(kinds.size(), 5u);
  int persons = 0, runners = 0;
  for (const auto& k : kinds) {
    EXPECT_NE(k.character->animatorController, nullptr) << k.character->name;
    persons += k.person;
    runners += k.runner;
  }
  EXPECT_EQ(persons, 1);
  EXPECT_GE(runners, 1);
}

}  // namespace
