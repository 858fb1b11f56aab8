/*
 * Ties boxes together with 2D joints, steps the physics and checks where the bodies end up and
 * what the joint reports. Two hinge tests share a base and arm built by the fixture's helper. The
 * two table-driven tests build a new engine per row, so no row inherits bodies or settings from
 * the one before. Angles are in degrees with counter-clockwise positive, and 50 steps make one
 * second.
 */
#include <cmath>
#include <functional>

#include "physics_fixture.h"

namespace physicstest {
namespace {

// Returns the joint under its own type, so a caller can add, connect and go on configuring it in
// one expression.
template <class J>
J* Connect(J* j, Rigidbody2D* to) {
  j->set_connectedBody(to);
  return j;
}
// Connected at the other body's origin, so the joint spans the unit between the two.
template <class J>
J* Pin(J* j, Rigidbody2D* to) {
  // The body goes in before the anchor, because connecting a body makes the joint work out a
  // connected anchor of its own.
  j->set_connectedBody(to);
  j->set_connectedAnchor({0, 0});
  return j;
}

class Joints : public PhysicsTest {
 protected:
  // A static base at the origin (rotated) and an arm of length 2 whose left end sits on the base.
  HingeJoint2D* Hinge(float baseDegrees, float armDegrees, JointAngleLimits2D limits, bool useLimits = true) {
    base_ = Box("base", {0, 0}, {0.2f, 0.2f}, true, RigidbodyType2D::Static);
    base_->transform()->SetEulerZ(baseDegrees);
    arm_ = Box("arm", {0, 0}, {2, 0.2f}, true);
    arm_->transform()->SetEulerZ(armDegrees);
    // A box 2 wide is centred on its offset, so 1 makes it span local x from 0 to 2. The weight
    // then lies to one side of the pivot, which is what lets gravity turn the arm.
    arm_->GetComponent<Collider2D>()->set_offset({1, 0});  // the arm reaches out from its own origin
    auto* h = base_->AddComponent<HingeJoint2D>();
    h->set_connectedBody(arm_->GetComponent<Rigidbody2D>());
    h->set_limits(limits);
    h->set_useLimits(useLimits);
    return h;
  }
  GameObject *base_ = nullptr, *arm_ = nullptr;
};

TEST_F(Joints, HingeAngleIsTheConnectedBodysRotationRelativeToTheOwnInDegrees) {
  HingeJoint2D* h = Hinge(0, 0, {-30, 45});
  Steps(100);  // the arm falls clockwise onto its lower limit
  EXPECT_NEAR(h->jointAngle(), -30, 1.5f);
  // DeltaAngle folds equivalent angles together, so a transform reporting 330 still compares as
  // -30.
  EXPECT_NEAR(mathf::DeltaAngle(0, arm_->transform()->eulerZ()), -30, 1.5f);
}

// The base and arm angles are world rotations. The same pose fits a relative angle plus or minus
// whole turns: 170 and 190 give -340, 20 or 380, and the limits decide which one the joint starts
// from. Within -350 to 530 all three fit and 20 is nearest zero; within -350 to -200 only -340
// fits.
struct TurnCase {
  const char* what;
  float base, arm;
  JointAngleLimits2D limits;
  float expectedStart;
};

TEST_F(Joints, StartingAngleTakesTheTurnThatFitsTheLimits) {
  const TurnCase cases[] = {
      {"narrow limits: -340 is read as +20", 170, 190, {-30, 45}, 20},
      {"wide limits take the smallest fitting angle", 170, 190, {-350, 530}, 20},
      {"limits below take -340", 170, 190, {-350, -200}, -340},
      {"limits above a turn take +350", 0, 350, {200, 530}, 350},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.what);
    Engine local;  // a clean world per case
    PhysicsWorld2D& w = local.GetModule<PhysicsWorld2D>();
    // Without gravity nothing turns the arm during the single step, so the angle read afterwards
    // is still the starting one.
    w.set_gravity({0, 0});
    GameObject* base = GameObject::Create("base");
    base->transform()->SetEulerZ(c.base);
    base->AddComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
    GameObject* arm = GameObject::Create("arm");
    arm->transform()->SetEulerZ(c.arm);
    arm->AddComponent<Rigidbody2D>();
    arm->AddComponent<BoxCollider2D>();
    auto* h = base->AddComponent<HingeJoint2D>();
    h->set_connectedBody(arm->GetComponent<Rigidbody2D>());
    h->set_limits(c.limits);
    h->set_useLimits(true);
    w.Step(0.02f);
    EXPECT_NEAR(h->jointAngle(), c.expectedStart, 0.5f);
  }
}

TEST_F(Joints, MotorDrivesInDegreesPerSecondUpToAWideLimit) {
  world.set_gravity({0, 0});
  HingeJoint2D* h = Hinge(0, 0, {-350, 530});
  h->set_useMotor(true);
  h->set_motor({90, 1e5f});
  Steps(50);  // one second
  EXPECT_NEAR(h->jointAngle(), 90, 3);
  EXPECT_NEAR(h->jointSpeed(), 90, 1);
  // The base is static, so the arm's own angular velocity equals the joint speed.
  EXPECT_NEAR(arm_->GetComponent<Rigidbody2D>()->angularVelocity(), 90, 1);
  h->set_motor({720, 1e5f});
  Steps(100);  // would pass 1500 degrees without the limit
  // 530 is more than a full turn, so the joint has to count turns; an angle folded into one turn
  // would read 170.
  EXPECT_NEAR(h->jointAngle(), 530, 2);
  h->set_useLimits(false);
  // The motor is still set to 720 degrees per second, so 0.2 seconds can add up to 144 degrees
  // once the limit is gone.
  Steps(10);
  EXPECT_GT(h->jointAngle(), 560);
}

TEST_F(Joints, ReconnectKeepsTheWorldAnchor) {
  world.set_gravity({0, 0});
  GameObject* a = Box("a", {0, 0}, {1, 1}, true);
  GameObject* b = Box("b", {2, 0}, {1, 1}, true);
  GameObject* c = Box("c", {-3, 4}, {1, 1}, true);
  // The turn makes the joint convert the world anchor through c's rotation as well as its
  // position.
  c->transform()->SetEulerZ(40);
  auto* h = a->AddComponent<HingeJoint2D>();
  h->set_anchor({1, 0});
  h->set_connectedBody(b->GetComponent<Rigidbody2D>());
  Steps(2);
  EXPECT_NEAR(h->worldConnectedAnchor().x, 1, 1e-4f);
  // Move a somewhere else first: the joint re-anchors at its current pose.
  a->GetComponent<Rigidbody2D>()->set_position({0.5f, 1});
  // Read before reconnecting, as the reference for the checks below. With a unturned it is (0.5,
  // 1) plus the local anchor (1, 0), so (1.5, 1).
  Vector2 anchor = h->worldAnchor();
  h->set_connectedBody(c->GetComponent<Rigidbody2D>());
  EXPECT_NEAR(h->worldConnectedAnchor().x, anchor.x, 1e-4f);
  EXPECT_NEAR(h->worldConnectedAnchor().y, anchor.y, 1e-4f);
  Steps(20);
  ASSERT_TRUE(h->IsLive());
  EXPECT_NEAR(h->worldAnchor().x, anchor.x, 1e-3f);  // nothing was pulled: the anchors agreed
  EXPECT_NEAR(h->worldAnchor().y, anchor.y, 1e-3f);
  EXPECT_NEAR(c->transform()->position().x, -3, 1e-3f);
  // None: the world holds it where it is now.
  h->set_connectedBody(nullptr);
  world.set_gravity({0, -9.81f});
  Steps(20);
  EXPECT_NEAR(h->worldAnchor().x, anchor.x, 0.02f);
  EXPECT_NEAR(h->worldAnchor().y, anchor.y, 0.02f);
}

TEST_F(Joints, JointToADestroyedBodyBreaksInsteadOfHoldingToTheWorld) {
  GameObject* a = Box("a", {0, 5}, {1, 1}, true);
  GameObject* b = Box("b", {1, 5}, {1, 1}, true, RigidbodyType2D::Static);
  auto* h = a->AddComponent<HingeJoint2D>();
  h->set_anchor({0.5f, 0});
  h->set_connectedBody(b->GetComponent<Rigidbody2D>());
  Steps(10);
  EXPECT_NEAR(a->transform()->position().y, 5, 0.6f);  // it swings about the anchor, no lower
  Destroy(b);
  Steps(30);
  EXPECT_FALSE(h->IsLive());
  // While the hinge held, the centre could sink no lower than 4.5, half a unit under the pivot, so
  // a height below 3 shows that it let go.
  EXPECT_LT(a->transform()->position().y, 3);
}

TEST_F(Joints, EachKindHoldsItsOwnRelation) {
  // A static anchor block and a dynamic box one unit to its right, under gravity.
  struct Case {
    const char* what;
    std::function<Joint2D*(GameObject& box, Rigidbody2D* anchor)> add;
    std::function<void(GameObject& box)> check;
  };
  const Case cases[] = {
      {"fixed keeps the pose", [](GameObject& g, Rigidbody2D* a) { return Connect(g.AddComponent<FixedJoint2D>(), a); },
       [](GameObject& box) {
         EXPECT_NEAR(box.transform()->position().y, 0, 0.02f);
         EXPECT_NEAR(mathf::DeltaAngle(0, box.transform()->eulerZ()), 0, 0.5f);
       }},
      {"distance keeps the length",
       [](GameObject& g, Rigidbody2D* a) { return Pin(g.AddComponent<DistanceJoint2D>(), a); },
       [](GameObject& box) {
         EXPECT_NEAR(Vector2(box.transform()->position()).Magnitude(), 1, 0.02f);
         // The box is still swinging when this is read, so the bound depends on the number of
         // frames run: a pendulum released level comes back up to level.
         EXPECT_LT(box.transform()->position().y, -0.3f);  // it swung down
       }},
      {"slider keeps to its axis and limits",
       [](GameObject& g, Rigidbody2D* a) {
         auto* s = Connect(g.AddComponent<SliderJoint2D>(), a);
         // At 90 degrees the axis is vertical, so gravity pulls the box along it until the limit
         // stops it half a unit down, while x stays at 1.
         s->set_angle(90);
         s->set_limits({-0.5f, 0.5f});
         s->set_useLimits(true);
         return s;
       },
       [](GameObject& box) {
         EXPECT_NEAR(box.transform()->position().x, 1, 0.02f);
         EXPECT_NEAR(box.transform()->position().y, -0.5f, 0.03f);
       }},
      {"spring stretches and holds",
       [](GameObject& g, Rigidbody2D* a) {
         auto* s = Pin(g.AddComponent<SpringJoint2D>(), a);
         s->set_frequency(3);
         // A ratio of 1 is critical damping, which keeps the length from ringing around its rest
         // value.
         s->set_dampingRatio(1);
         return s;
       },
       [](GameObject& box) {
         float d = Vector2(box.transform()->position()).Magnitude();
         EXPECT_GT(d, 1.0f);
         EXPECT_LT(d, 3.0f);
       }},
      {"wheel rides its suspension",
       [](GameObject& g, Rigidbody2D* a) { return Connect(g.AddComponent<WheelJoint2D>(), a); },
       [](GameObject& box) { EXPECT_NEAR(box.transform()->position().x, 1, 0.05f); }},
      {"friction alone lets it fall",
       [](GameObject& g, Rigidbody2D* a) { return Connect(g.AddComponent<FrictionJoint2D>(), a); },
       [](GameObject& box) { EXPECT_LT(box.transform()->position().y, -1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine local;
    GameObject* box = GameObject::Create("box");
    box->transform()->SetPosition({1, 0});
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>()->set_size({0.4f, 0.4f});
    GameObject* anchor = GameObject::Create("anchor");
    // The anchor has a body but no collider, so nothing except the joint can hold the box up.
    anchor->AddComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
    Joint2D* j = c.add(*box, anchor->GetComponent<Rigidbody2D>());
    for (int i = 0; i < 100; ++i) local.Frame(0.02);
    EXPECT_TRUE(j->IsLive());
    c.check(*box);
  }
}

}  // namespace
}  // namespace physicstest
