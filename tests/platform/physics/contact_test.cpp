#include <algorithm>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "physics_fixture.h"

namespace physicstest {
namespace {

std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}

class TriggerLog : public Component, public ITrigger2DListener {
  ENGINE_COMPONENT(TriggerLog)
 public:
  void OnTriggerEnter2D(Collider2D* other) override { Log("enter", other); }
  void OnTriggerStay2D(Collider2D* other) override { Log("stay", other); }
  void OnTriggerExit2D(Collider2D* other) override { Log("exit", other); }

 private:
  void Log(const char* what, Collider2D* other) {
    Events().push_back(objectName() + ":" + what + ":" + (other ? other->objectName() : "null"));
  }
};

class CollisionLog : public Component, public ICollision2DListener {
  ENGINE_COMPONENT(CollisionLog)
 public:
  void OnCollisionEnter2D(const Collision2D& c) override {
    Events().push_back(objectName() + ":enter:" + (c.collider ? c.collider->objectName() : "null"));
    last = c;
    if (jointToBreak) Destroy(jointToBreak);
    if (objectToDestroy) Destroy(objectToDestroy);
  }
  void OnCollisionExit2D(const Collision2D& c) override {
    Events().push_back(objectName() + ":exit:" + (c.collider ? c.collider->objectName() : "null"));
  }
  Collision2D last;
  Ref<Joint2D> jointToBreak;
  Ref<GameObject> objectToDestroy;
};

class Contacts : public PhysicsTest {
 protected:
  void SetUp() override { Events().clear(); }
};

TEST_F(Contacts, TriggerEnterStayExitOverSteps) {
  GameObject* zone = Box("zone", {0, 0}, {1, 1});
  zone->GetComponent<Collider2D>()->set_isTrigger(true);
  zone->AddComponent<TriggerLog>();
  world.set_gravity({0, 0});
  // Dynamic: a kinematic body meets no static shape, as in Box2D.
  GameObject* mover = Box("mover", {-2, 0}, {0.5f, 0.5f}, true);
  mover->AddComponent<TriggerLog>();
  auto* rb = mover->GetComponent<Rigidbody2D>();
  rb->set_velocity({25, 0});  // 0.5 units a step: outside, inside for a few steps, then out again

  std::vector<std::string> seen;
  for (int i = 0; i < 10; ++i) {
    Steps(1);
    std::sort(Events().begin(), Events().end());  // which side hears first is not fixed
    std::string line;
    for (auto& e : Events()) line += e + " ";
    seen.push_back(line);
    Events().clear();
  }
  // Outside, then enter once, stay while overlapping, exit once, then nothing.
  size_t i = 0;
  while (i < seen.size() && seen[i].empty()) ++i;
  ASSERT_GE(i, 2u);  // the boxes first meet in the third step
  ASSERT_LE(i, 3u);  // Box2D finds a new pair one step after the boxes meet
  EXPECT_EQ(seen[i++], "mover:enter:zone zone:enter:mover ");
  int stays = 0;
  while (i < seen.size() && seen[i] == "mover:stay:zone zone:stay:mover ") ++i, ++stays;
  EXPECT_GE(stays, 2);
  ASSERT_LT(i, seen.size());
  EXPECT_EQ(seen[i++], "mover:exit:zone zone:exit:mover ");
  for (; i < seen.size(); ++i) EXPECT_EQ(seen[i], "");
}

TEST_F(Contacts, DisablingATriggerEndsTheOverlapAndOnlyLiveSidesHearIt) {
  GameObject* zone = Box("zone", {0, 0});
  zone->GetComponent<Collider2D>()->set_isTrigger(true);
  zone->AddComponent<TriggerLog>();
  world.set_gravity({0, 0});
  GameObject* body = Box("body", {0, 0}, {0.5f, 0.5f}, true);
  body->AddComponent<TriggerLog>();
  Steps(2);
  Events().clear();
  zone->GetComponent<Collider2D>()->set_enabled(false);
  Steps(1);
  std::sort(Events().begin(), Events().end());
  EXPECT_EQ(Events(), (std::vector<std::string>{"body:exit:zone", "zone:exit:body"}));
  Events().clear();
  zone->GetComponent<Collider2D>()->set_enabled(true);
  Steps(1);
  std::sort(Events().begin(), Events().end());
  EXPECT_EQ(Events(), (std::vector<std::string>{"body:enter:zone", "zone:enter:body"}));
  Events().clear();
  Destroy(zone);
  Steps(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"body:exit:null"}));
}

TEST_F(Contacts, CollisionCarriesBothSidesContactPointsAndNormalTowardsTheReceiver) {
  Floor();
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition({0, 1});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->set_radius(0.5f);
  auto* log = ball->AddComponent<CollisionLog>();
  Steps(40);
  ASSERT_FALSE(Events().empty());
  EXPECT_EQ(Events().front(), "ball:enter:floor");
  const Collision2D& c = log->last;
  EXPECT_EQ(c.otherCollider.Get(), ball->GetComponent<Collider2D>());
  EXPECT_EQ(c.rigidbody.Get(), nullptr);  // the floor has no body
  EXPECT_EQ(c.otherRigidbody.Get(), ball->GetComponent<Rigidbody2D>());
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3f);  // from the floor up into the ball
  EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05f);
  EXPECT_GT(c.relativeVelocity.y, 0);  // the floor comes at the falling ball from below
}

TEST_F(Contacts, ChildColliderReportsToItsBodyObjectToo) {
  Floor();
  GameObject* root = GameObject::Create("root");
  root->transform()->SetPosition({0, 0.6f});
  root->AddComponent<Rigidbody2D>();
  root->AddComponent<CollisionLog>();
  GameObject* foot = Box("foot", {0, 0.6f}, {1, 1}, false, RigidbodyType2D::Dynamic, root->transform());
  foot->AddComponent<CollisionLog>();
  Steps(10);
  EXPECT_EQ(Events(), (std::vector<std::string>{"foot:enter:floor", "root:enter:floor"}));
}

TEST_F(Contacts, JointDestroyedFromAContactCallbackIsAppliedAfterTheStep) {
  Floor();
  // A box hangs from a fixed anchor above the floor by a hinge; a falling ball breaks the hinge on impact.
  GameObject* lamp = Box("lamp", {0, 3}, {0.5f, 0.5f}, true);
  auto* hinge = lamp->AddComponent<HingeJoint2D>();
  hinge->set_anchor({0, 0.25f});
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition({0, 6});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->set_radius(0.25f);
  auto* log = ball->AddComponent<CollisionLog>();
  log->jointToBreak = hinge;
  Ref<HingeJoint2D> ref = hinge;
  Steps(5);
  ASSERT_TRUE(hinge->IsLive());
  EXPECT_NEAR(lamp->transform()->position().y, 3, 0.05f);
  EXPECT_EQ(world.b2().GetJointCount(), 1);
  for (int i = 0; i < 60 && Events().empty(); ++i) Steps(1);
  ASSERT_FALSE(Events().empty());
  EXPECT_EQ(Events().front(), "ball:enter:lamp");
  // The component is gone at the end of that frame and the Box2D joint with it.
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.b2().GetJointCount(), 0);
  Steps(30);
  EXPECT_LT(lamp->transform()->position().y, 2);  // it fell once the hinge was gone
}

TEST_F(Contacts, ListenerDestroyingTheOtherObjectStopsItsCallbacks) {
  GameObject* floor = Floor();
  GameObject* a = Box("a", {0, 0.6f}, {1, 1}, true);
  a->AddComponent<CollisionLog>()->objectToDestroy = floor;
  floor->AddComponent<CollisionLog>()->objectToDestroy = a;
  Steps(15);
  // Whichever side heard first destroyed the other, which then heard nothing; the survivor then
  // hears the pair end, with the other side already gone.
  ASSERT_EQ(Events().size(), 2u);
  std::string first = Events()[0].substr(0, Events()[0].find(':'));
  EXPECT_TRUE(Events()[0] == "a:enter:floor" || Events()[0] == "floor:enter:a") << Events()[0];
  EXPECT_EQ(Events()[1], first + ":exit:null");
}

}  // namespace
}  // namespace physicstest
