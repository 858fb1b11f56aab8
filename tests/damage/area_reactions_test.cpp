// The reactions that take a body apart: which joints stay, the pushes (and the
// degenerate one that is refused), the ring of spawned copies, the scene event, the stripped
// colliders, and the damage-sprite switch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "damage/area_damage.h"
#include "damage/area_reactions.h"
#include "damage/body_posture.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody_2d.h"

namespace {

// A listener that counts its calls. It is a component because the listener list is given a target
// object together with a method of it.
class Heard : public engine::Component {
  ENGINE_COMPONENT(Heard)
 public:
  int count = 0;
  void OnCut(game::DestroyJoint*) { ++count; }
};

// Gives each test its own engine, builders for bodies and hinges, and the warnings logged while
// the test runs. The tests call Activation directly and then Step, since joints and components
// marked for removal are looked for only after a frame.
class ReactionTest : public ::testing::Test {
 protected:
  ReactionTest() {
    // Only warnings are kept, as text, because a refused push shows itself to the tests through
    // its message.
    sink_ = engine::Log::AddSink([this](engine::LogLevel l, const std::string& t) {
      if (l == engine::LogLevel::Warning) warnings.push_back(t);
    });
  }
  // The sink holds a pointer to this fixture, so it must go before the members do. Warnings are
  // destroyed ahead of the engine, and a message logged during the engine's shutdown would
  // otherwise be pushed into a dead vector.
  ~ReactionTest() override { engine::Log::RemoveSink(sink_); }
  engine::Rigidbody2D* Body(const char* name, engine::Vector2 at, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    // Set in world space after parenting, so the given point holds whether or not there is a
    // parent.
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<engine::CircleCollider2D>()->set_radius(0.2f);
    return go->AddComponent<engine::Rigidbody2D>();
  }
  // The joint component sits on the first body and points to the second. The anchor is local to
  // the first body: with that body at height 1.5, an anchor of -0.5 lies at world height 1.
  engine::HingeJoint2D* Hinge(engine::Rigidbody2D* on, engine::Rigidbody2D* to, engine::Vector2 anchor = {0, 0.3f}) {
    auto* h = on->gameObject()->AddComponent<engine::HingeJoint2D>();
    h->set_connectedBody(to);
    h->set_anchor(anchor);
    return h;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) eng.Frame(1.0 / 50);
  }
  engine::Engine eng;
  std::vector<std::string> warnings;

 private:
  int sink_ = 0;
};

TEST_F(ReactionTest, DestroyJointWithoutPushKeepsTheLimbAttached) {
  engine::Rigidbody2D* a = Body("Arm", {0, 0});
  engine::Rigidbody2D* b = Body("Torso", {0, 1});
  Hinge(a, b);
  // A second hinge between the same two bodies, so the count of 2 below shows that neither was
  // removed.
  Hinge(a, b, {0, 0.2f});
  auto* cut = a->gameObject()->AddComponent<game::DestroyJoint>();
  cut->body = a;
  cut->connectedBody = b;
  // The impulse was not set, which is what separates this test from the next one: the hinges stay,
  // but the reaction component is still used up.
  cut->Activation(nullptr);
  Step();
  EXPECT_EQ(a->gameObject()->GetComponents<engine::HingeJoint2D>().size(), 2u) << "the limb stays attached";
  EXPECT_EQ(a->gameObject()->GetComponent<game::DestroyJoint>(), nullptr) << "one use";
}

TEST_F(ReactionTest, DestroyJointWithAPushBreaksTheHingeAndADegeneratePushIsRefused) {
  engine::Rigidbody2D* a = Body("Head", {0, 1.5f});
  engine::Rigidbody2D* b = Body("Torso", {0, 1});
  // The anchor sits exactly on the torso's centre of mass: no direction to push it along.
  a->set_gravityScale(0);
  // Without gravity on either body, the step before the cut leaves them in place, and the anchor
  // is still on the torso's centre when the push is worked out.
  b->set_gravityScale(0);
  // The head is at height 1.5, so the anchor lies at 1.5 - 0.5 = 1, the torso's own height.
  Hinge(a, b, {0, -0.5f});
  Step();
  auto* cut = a->gameObject()->AddComponent<game::DestroyJoint>();
  cut->body = a;
  cut->connectedBody = b;
  cut->impulse = 100;
  auto* heard = engine::GameObject::Create("Zombie")->AddComponent<Heard>();
  // The listener sits on an object of its own and receives the reaction that fired. It must be
  // told of the cut even though the push is refused.
  cut->onActivationListener->Add(heard, &Heard::OnCut);
  cut->Activation(nullptr);
  Step();
  // Refusing the push does not cancel the cut: the hinge is gone and the listener was called once.
  EXPECT_EQ(a->gameObject()->GetComponent<engine::HingeJoint2D>(), nullptr);
  EXPECT_EQ(heard->count, 1);
  bool refused = false;
  for (const auto& w : warnings) refused |= w.find("non-finite push") != std::string::npos;
  EXPECT_TRUE(refused);
  // A direction of zero length turns into NaN when it is normalised, and a NaN velocity would
  // spread to whatever the body touches, so the velocity itself is checked besides the warning.
  EXPECT_TRUE(std::isfinite(b->velocity().x) && std::isfinite(b->velocity().y));
}

TEST_F(ReactionTest, DestroyBodyJointsFreesTheBodyFromEveryJointOnOrToIt) {
  engine::GameObject* root = engine::GameObject::Create("Zombie");
  engine::Rigidbody2D* upper = Body("Upper", {0, 1}, root->transform());
  engine::Rigidbody2D* lower = Body("Lower", {0, 0.5f}, root->transform());
  engine::Rigidbody2D* hand = Body("Hand", {0, 0}, root->transform());
  // The two hinges cover both directions: the first is a component of the lower body itself, the
  // second belongs to the hand and merely points to the lower body. Freeing the body means
  // removing both.
  Hinge(lower, upper);
  Hinge(hand, lower);
  engine::Rigidbody2D* other = Body("Elsewhere", {5, 0});
  Hinge(other, lower);  // outside the parent: not a candidate
  // No search root is given; the joints are looked for among the bodies that share the lower
  // body's parent, which is why Elsewhere keeps its hinge.
  auto* off = lower->gameObject()->AddComponent<game::DestroyBodyJoints>();
  off->body = lower;
  off->Activation(nullptr);
  Step();
  EXPECT_EQ(lower->gameObject()->GetComponent<engine::HingeJoint2D>(), nullptr);
  EXPECT_EQ(hand->gameObject()->GetComponent<engine::HingeJoint2D>(), nullptr);
  EXPECT_NE(other->gameObject()->GetComponent<engine::HingeJoint2D>(), nullptr);
}

TEST_F(ReactionTest, CreateGameObjectMovesItsOldestCopyOnceItsRingIsFull) {
  engine::GameObject* original = engine::GameObject::CreateTemplate("Splat");
  engine::GameObject* part = engine::GameObject::Create("Part");
  auto* area = part->AddComponent<game::AreaDamage>();
  auto* ring = part->AddComponent<game::CreateGameObject>();
  ring->obj = original;
  // Five slots and six hits: the hits at x 0 to 4 each fill a slot, and the one at x 5 has to take
  // the slot that was filled first.
  ring->max = 5;
  area->listComps.emplace_back(ring);
  Step();
  // The area's start is passed on by hand, before the first activation.
  ring->OnStartArea(area);
  for (int i = 0; i < 6; ++i) {
    area->positionHit = {static_cast<float>(i), 0};
    ring->Activation(area);
  }
  int copies = 0;
  engine::GameObject* first = nullptr;
  // Copies are recognised by a name that starts with Splat. Five of them, with one at x 5, means
  // that the sixth hit moved an existing copy; a growing ring would show six.
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
    if (t->gameObject()->name().rfind("Splat", 0) == 0) {
      ++copies;
      if (t->position().x == 5) first = t->gameObject();
    }
  EXPECT_EQ(copies, 5);
  EXPECT_NE(first, nullptr) << "the sixth hit moved the first copy";
}

TEST_F(ReactionTest, SpliceTriggersStripsTheCollidersAboveItsLine) {
  engine::GameObject* go = engine::GameObject::Create("Torso");
  // The two colliders are of different types so that GetComponent can tell which one survived.
  // With the line at 0.1, the circle at -0.2 stays and the box at 0.4 goes.
  auto* low = go->AddComponent<engine::CircleCollider2D>();
  low->set_offset({0, -0.2f});
  auto* high = go->AddComponent<engine::BoxCollider2D>();
  high->set_offset({0, 0.4f});
  auto* splice = go->AddComponent<game::SpliceTriggers>();
  splice->body = low;
  splice->lineSplice = 0.1f;
  splice->Activation(nullptr);
  Step();
  EXPECT_NE(go->GetComponent<engine::CircleCollider2D>(), nullptr);
  EXPECT_EQ(go->GetComponent<engine::BoxCollider2D>(), nullptr);
}

}  // namespace

namespace {

// The three postures differ only in the arm's angle, so the angle tells which one was applied. The
// ones not chosen must remove themselves as well.
TEST_F(ReactionTest, ACorpseWithThreePosturesTakesExactlyOneAndKeepsNone) {
  engine::GameObject* corpse = engine::GameObject::Create("Corpse");
  engine::GameObject* arm = engine::GameObject::Create("Arm", corpse->transform());
  for (float angle : {10.0f, 20.0f, 30.0f}) {
    auto* p = corpse->AddComponent<game::DeadZombieBodyPosture>();
    // An entry finds its limb by the child's name and carries x, y and the angle in degrees as the
    // third number.
    p->positions.push_back({"Arm", {0.5f, 0.25f, angle}});
  }
  // The draw is fixed before the frame in which the postures act. Index 1 is the second posture,
  // hence the angle of 20.
  eng.random().Script({1});
  Step();
  EXPECT_FLOAT_EQ(arm->transform()->localEulerZ(), 20);
  EXPECT_FLOAT_EQ(arm->transform()->localPosition().x, 0.5f);
  EXPECT_TRUE(corpse->GetComponents<game::DeadZombieBodyPosture>().empty());
  game::TransformBodyPosture recorded;
  arm->transform()->SetLocalEulerZ(12.3456f);
  // Recording cuts the angle to two decimals and does not round: 12.3456 becomes 12.34, where
  // rounding would give 12.35.
  recorded.Record(*arm->transform());
  EXPECT_EQ(recorded.name, "Arm");
  EXPECT_FLOAT_EQ(recorded.transform.z, 12.34f);
}

}  // namespace
