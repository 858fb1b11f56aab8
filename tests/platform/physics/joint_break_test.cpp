// Joints that break under load, and the motor settings every motorised joint shares.
#include <cmath>
#include <limits>

#include "physics_fixture.h"
#include "platform/core/log.h"

namespace physicstest {
namespace {

// Drives joints through whole physics steps and checks when they break, what the break notifies
// and destroys, and how limit and motor setters treat bad or repeated values. The break tests
// first step with no finite limit so that a reaction builds up, then lower the limit below that
// load and step once more. BreakWatcher records the notification from that step. The last test
// runs one table of calls over three joint types, with gravity off so that only the setters can
// wake the bodies.
class BreakWatcher : public Component {
  ENGINE_COMPONENT(BreakWatcher)
 public:
  std::vector<int32_t> broken;  // instance ids of the joints, told while they still live
  // Records -1 for a null joint or one that is still live, so comparing the entry with the joint's
  // id also checks that the joint had already left the simulation when the callback ran.
  void OnBreak(Joint2D* j) { broken.push_back(j && !j->IsLive() ? j->GetInstanceID() : -1); }
};

using JointBreak = PhysicsTest;

// A 10 kg box hangs on a hinge from a static post: the hinge carries about 98 N.
struct Hanging {
  GameObject* box;
  HingeJoint2D* hinge;
};
// The box centre is at y -1 and the local anchor 1 above it, so the hinge point falls on the
// origin, where the tests put the post.
Hanging HangBox(GameObject* post) {
  GameObject* box = GameObject::Create("box");
  box->transform()->SetPosition({0, -1});
  box->AddComponent<Rigidbody2D>()->set_mass(10);
  box->AddComponent<BoxCollider2D>()->set_size({0.5f, 0.5f});
  auto* hinge = box->AddComponent<HingeJoint2D>();
  hinge->set_anchor({0, 1});
  hinge->set_connectedBody(post->GetComponent<Rigidbody2D>());
  return {box, hinge};
}

TEST_F(JointBreak, AJointOverItsForceBreaksTellsItsListenersAndGoes) {
  GameObject* post = Box("post", {0, 0}, {0.2f, 0.2f}, true, RigidbodyType2D::Static);
  Hanging strong = HangBox(post);
  Hanging weak = HangBox(post);
  // Both boxes are built at the same place; this one moves aside before the first step.
  weak.box->transform()->SetPosition({3, -1});
  weak.hinge->set_anchor({0, 1});
  auto* watcher = weak.box->AddComponent<BreakWatcher>();
  weak.hinge->onJointBreak.Add(watcher, &BreakWatcher::OnBreak);
  Steps(3);
  ASSERT_TRUE(weak.hinge->IsLive());
  // The weak box has the same mass, so a load above 50 here means the limit of 50 set below is
  // exceeded, while 500 leaves the strong hinge intact.
  EXPECT_GT(strong.hinge->reactionForce().Magnitude(), 50);

  strong.hinge->set_breakForce(500);
  // Taken before the break because the step destroys the joint: the Ref then reads as null but
  // still gives the id, whereas weak.hinge must not be used any more.
  Ref<HingeJoint2D> weakRef(weak.hinge);
  weak.hinge->set_breakForce(50);
  Steps(1);
  ASSERT_EQ(watcher->broken.size(), 1u);
  EXPECT_EQ(watcher->broken[0], weakRef.raw_id());
  EXPECT_TRUE(weakRef.IsNull()) << "the broken joint is destroyed";
  EXPECT_TRUE(strong.hinge->IsLive());
  const float y = weak.box->transform()->position().y;
  Steps(20);
  // Twenty steps of 0.02 s are 0.4 s, a free fall of about 0.78, well past the 0.5 asked for.
  EXPECT_LT(weak.box->transform()->position().y, y - 0.5f) << "the box falls free";
  EXPECT_NEAR(strong.box->transform()->position().y, -1, 0.05f);
  EXPECT_EQ(watcher->broken.size(), 1u);
}

TEST_F(JointBreak, ATorqueLimitBreaksAFixedLever) {
  GameObject* wall = Box("wall", {0, 0}, {0.2f, 2}, true, RigidbodyType2D::Static);
  // The lever's left end, at 1.1 - 1 = 0.1, meets the wall's right face, and its centre of mass
  // hangs 1 m out from the anchor.
  GameObject* lever = Box("lever", {1.1f, 0}, {2, 0.2f}, true);
  lever->GetComponent<Rigidbody2D>()->set_mass(5);
  auto* fixed = lever->AddComponent<FixedJoint2D>();
  fixed->set_anchor({-1, 0});
  fixed->set_connectedBody(wall->GetComponent<Rigidbody2D>());
  // With no force limit, only the torque can break this joint. The load is about 5 x 9.8 x 1 = 49,
  // over the 20 set later.
  fixed->set_breakForce(std::numeric_limits<float>::infinity());
  Steps(3);
  ASSERT_TRUE(fixed->IsLive());
  EXPECT_GT(std::abs(fixed->reactionTorque()), 20);  // 5 kg at 1 m
  Ref<FixedJoint2D> ref(fixed);
  fixed->set_breakTorque(20);
  Steps(1);
  EXPECT_TRUE(ref.IsNull());
}

TEST_F(JointBreak, BreakLimitsRefuseNaNAndNegativeValues) {
  LogCapture log;
  GameObject* a = Box("a", {0, 0}, {1, 1}, true);
  auto* hinge = a->AddComponent<HingeJoint2D>();
  EXPECT_TRUE(std::isinf(hinge->breakForce()));
  EXPECT_TRUE(std::isinf(hinge->breakTorque()));
  hinge->set_breakForce(100);
  hinge->set_breakForce(std::numeric_limits<float>::quiet_NaN());
  hinge->set_breakForce(-1);
  hinge->set_breakTorque(-0.5f);
  // A refused value leaves the earlier one in place: 100 for the force, the infinite default for
  // the torque. The three refusals are NaN, -1 and -0.5, each logged once.
  EXPECT_EQ(hinge->breakForce(), 100);
  EXPECT_TRUE(std::isinf(hinge->breakTorque()));
  EXPECT_EQ(log.Count("Joint2D.break"), 3);
  hinge->set_breakTorque(0);  // zero: breaks at the first load
  EXPECT_EQ(hinge->breakTorque(), 0);
}

using Motors = PhysicsTest;

// Each motorised joint between two sleeping bodies: setting the motor or switching it on wakes
// both, also when the values do not change (game code re-applies them to start a stopped drive).
TEST_F(Motors, EveryMotorSetterWakesBothBodiesAndRefusesNonFiniteValues) {
  world.set_gravity({0, 0});
  LogCapture log;
  // The motor accessors are called on the concrete joint types, so each row casts down from
  // Joint2D. That is valid only for a joint made by the same row's add.
  struct Case {
    const char* name;
    std::function<Joint2D*(GameObject&)> add;
    std::function<void(Joint2D*, JointMotor2D)> setMotor;
    std::function<void(Joint2D*, bool)> setUse;
    std::function<JointMotor2D(Joint2D*)> motor;
  };
  const Case cases[] = {
      {"HingeJoint2D", [](GameObject& g) -> Joint2D* { return g.AddComponent<HingeJoint2D>(); },
       [](Joint2D* j, JointMotor2D m) { static_cast<HingeJoint2D*>(j)->set_motor(m); },
       [](Joint2D* j, bool on) { static_cast<HingeJoint2D*>(j)->set_useMotor(on); },
       [](Joint2D* j) { return static_cast<HingeJoint2D*>(j)->motor(); }},
      {"WheelJoint2D", [](GameObject& g) -> Joint2D* { return g.AddComponent<WheelJoint2D>(); },
       [](Joint2D* j, JointMotor2D m) { static_cast<WheelJoint2D*>(j)->set_motor(m); },
       [](Joint2D* j, bool on) { static_cast<WheelJoint2D*>(j)->set_useMotor(on); },
       [](Joint2D* j) { return static_cast<WheelJoint2D*>(j)->motor(); }},
      {"SliderJoint2D", [](GameObject& g) -> Joint2D* { return g.AddComponent<SliderJoint2D>(); },
       [](Joint2D* j, JointMotor2D m) { static_cast<SliderJoint2D*>(j)->set_motor(m); },
       [](Joint2D* j, bool on) { static_cast<SliderJoint2D*>(j)->set_useMotor(on); },
       [](Joint2D* j) { return static_cast<SliderJoint2D*>(j)->motor(); }},
  };
  float x = 0;
  for (const Case& c : cases) {
    GameObject* a = Box("a", {x, 0}, {1, 1}, true);
    GameObject* b = Box("b", {x, 3}, {1, 1}, true);
    // Keeps each pair 10 units from the last, so bodies of different cases do not touch.
    x += 10;
    Joint2D* j = c.add(*a);
    j->set_connectedBody(b->GetComponent<Rigidbody2D>());
    Steps(1);
    ASSERT_TRUE(j->IsLive()) << c.name;
    auto* ra = a->GetComponent<Rigidbody2D>();
    auto* rb = b->GetComponent<Rigidbody2D>();
    // Applied once beforehand so that the calls in the loop repeat values already set.
    c.setMotor(j, {90, 50});
    c.setUse(j, true);
    Steps(1);
    // Turn 0 tries the motor setter and turn 1 the switch, each from sleep. No step runs before
    // the checks, so the setter itself must do the waking.
    for (int turn = 0; turn < 2; ++turn) {
      ra->Sleep();
      rb->Sleep();
      ASSERT_TRUE(ra->IsSleeping() && rb->IsSleeping()) << c.name;
      if (turn == 0)
        c.setMotor(j, {90, 50});
      else
        c.setUse(j, true);
      EXPECT_TRUE(ra->IsAwake()) << c.name << " own body, turn " << turn;
      EXPECT_TRUE(rb->IsAwake()) << c.name << " connected body, turn " << turn;
    }
    // One bad field refuses the whole motor: the valid 1 beside it is not taken either, so speed
    // stays 90 and torque 50.
    c.setMotor(j, {std::numeric_limits<float>::quiet_NaN(), 1});
    c.setMotor(j, {1, std::numeric_limits<float>::infinity()});
    EXPECT_EQ(c.motor(j).motorSpeed, 90) << c.name;
    EXPECT_EQ(c.motor(j).maxMotorTorque, 50) << c.name;
    EXPECT_EQ(log.Count(std::string(c.name) + ".motor"), 2) << c.name;
  }
}

}  // namespace
}  // namespace physicstest
