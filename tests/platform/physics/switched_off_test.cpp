// A collider switched off by its enabled flag keeps its fixtures but must behave as if it had none:
// out of queries at once, out of contacts and triggers from the next step, out of its body's mass.
#include <algorithm>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "physics_fixture.h"

namespace physicstest {
namespace {

std::vector<std::string>& SwitchEvents() {
  static std::vector<std::string> e;
  return e;
}

class SwitchLog : public Component, public ICollision2DListener, public ITrigger2DListener {
  ENGINE_COMPONENT(SwitchLog)
 public:
  void OnCollisionEnter2D(const Collision2D& c) override { Note("hit", c.collider.Get()); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("left", c.collider.Get()); }
  void OnTriggerEnter2D(Collider2D* other) override { Note("enter", other); }
  void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider2D* other) {
    SwitchEvents().push_back(objectName() + ":" + what + ":" + (other ? other->objectName() : "null"));
  }
};

class SwitchedOff : public PhysicsTest {
 protected:
  void SetUp() override { SwitchEvents().clear(); }
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> out;
    out.swap(SwitchEvents());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(SwitchedOff, QueriesSkipItAtOnceAndFindItAgainAtOnce) {
  GameObject* box = Box("box", {3, 0});
  auto* c = box->GetComponent<Collider2D>();
  Steps(1);
  ASSERT_NE(Physics2D::Raycast({0, 0}, {1, 0}, 10, ~0u).collider, nullptr);
  c->set_enabled(false);
  // No step in between: every query already looks past it.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, ~0u).collider, nullptr);
  EXPECT_TRUE(Physics2D::RaycastAll({3, 0}, {1, 0}, 10, ~0u).empty());  // from inside it, too
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, ~0u), nullptr);
  EXPECT_TRUE(Physics2D::OverlapCircleAll({3, 0}, 2, ~0u).empty());
  EXPECT_FALSE(c->OverlapPoint({3, 0}));
  EXPECT_EQ(c->bounds().size(), Vector2(0, 0));
  c->set_enabled(true);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, ~0u).collider, c);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, ~0u), c);
  EXPECT_NEAR(c->bounds().size().x, 1, 0.05f);  // Box2D's polygon skin on each side
}

TEST_F(SwitchedOff, ChangesMadeWhileOffAreThereWhenItComesBack) {
  GameObject* box = Box("box", {3, 0});
  auto* c = box->GetComponent<BoxCollider2D>();
  Steps(1);
  c->set_enabled(false);
  c->set_size({2, 4});
  box->transform()->SetPosition({6, 0});
  box->set_layer(8);
  Steps(1);
  EXPECT_EQ(Physics2D::OverlapPoint({6, 0}, ~0u), nullptr);
  c->set_enabled(true);
  EXPECT_EQ(Physics2D::OverlapPoint({6, 1.8f}, 1u << 8), c);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, ~0u), nullptr);
  EXPECT_NEAR(c->bounds().size().y, 4, 0.05f);
}

TEST_F(SwitchedOff, TheFixturesAreKeptWhileOffAndTheirFilterFollowsTheLayerOnReturn) {
  GameObject* box = Box("box", {0, 0});
  box->set_layer(3);
  auto* c = box->GetComponent<Collider2D>();
  Steps(1);
  c->set_enabled(false);
  box->set_layer(5);  // while off: the fixture is kept, the layer is picked up on return
  Steps(1);
  ASSERT_FALSE(c->fixtures().empty());  // kept, so that coming back costs little
  EXPECT_TRUE(c->switchedOff());
  c->set_enabled(true);
  ASSERT_FALSE(c->fixtures().empty());
  for (b2Fixture* f : c->fixtures()) {
    EXPECT_EQ(f->GetFilterData().categoryBits, 5);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xffff);
  }
}

TEST_F(SwitchedOff, ASwitchedOffFloorTakesNoContactsAndTakesThemAgainOnReturn) {
  GameObject* floor = Floor();
  floor->AddComponent<SwitchLog>();
  GameObject* crate = Box("crate", {0, 0.5f}, {1, 1}, true);
  crate->AddComponent<SwitchLog>();
  Steps(10);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"crate:hit:floor", "floor:hit:crate"}));
  auto* fc = floor->GetComponent<Collider2D>();
  fc->set_enabled(false);
  Steps(1);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"crate:left:floor", "floor:left:crate"}));
  Steps(20);
  EXPECT_LT(crate->transform()->position().y, 0.0f);  // it fell through
  EXPECT_TRUE(TakeEvents().empty());
  // Back on while the crate is still inside it: they touch again in the next step.
  fc->set_enabled(true);
  Steps(1);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"crate:hit:floor", "floor:hit:crate"}));
}

TEST_F(SwitchedOff, ATriggerFlippedWithinOneFrameReportsNothingAndOffAcrossAStepReportsExit) {
  GameObject* zone = Box("zone", {0, 0});
  zone->GetComponent<Collider2D>()->set_isTrigger(true);
  world.set_gravity({0, 0});
  GameObject* body = Box("body", {0, 0}, {0.5f, 0.5f}, true);
  body->AddComponent<SwitchLog>();
  auto* zc = zone->GetComponent<Collider2D>();
  Steps(2);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"body:enter:zone"}));
  zc->set_enabled(false);
  zc->set_enabled(true);
  Steps(2);
  EXPECT_TRUE(TakeEvents().empty());
  zc->set_enabled(false);
  Steps(2);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"body:exit:zone"}));
}

TEST_F(SwitchedOff, TheBodysMassLeavesOutASwitchedOffColliderAndCountsItOnReturn) {
  GameObject* g = Box("body", {0, 5}, {1, 1}, true);
  GameObject* arm = Box("arm", {2, 5}, {1, 1}, false, RigidbodyType2D::Dynamic, g->transform());
  auto* rb = g->GetComponent<Rigidbody2D>();
  auto* armCollider = arm->GetComponent<Collider2D>();
  Steps(1);
  const float both = rb->mass();
  ASSERT_EQ(rb->attachedColliderCount(), 2);
  armCollider->set_enabled(false);
  EXPECT_NEAR(rb->mass(), both / 2, 1e-4f);
  EXPECT_EQ(rb->attachedColliderCount(), 1);
  armCollider->set_enabled(true);
  EXPECT_NEAR(rb->mass(), both, 1e-4f);
  EXPECT_EQ(rb->attachedColliderCount(), 2);
}

TEST_F(SwitchedOff, DestroyingASwitchedOffColliderTakesItsFixturesAlong) {
  GameObject* zone = Box("zone", {0, 0});
  auto* c = zone->GetComponent<Collider2D>();
  Steps(1);
  const int colliders = world.colliderCount();
  c->set_enabled(false);
  Destroy(c);
  Steps(1);
  EXPECT_EQ(world.colliderCount(), colliders - 1);
  EXPECT_EQ(world.b2().GetBodyCount(), 0);  // its own static body went with it
  GameObject* other = Box("other", {0, 0});
  auto* oc = other->GetComponent<Collider2D>();
  Steps(1);
  oc->set_enabled(false);
  Destroy(other);
  Steps(1);
  EXPECT_EQ(world.colliderCount(), colliders - 1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ~0u), nullptr);
}

// A collider that flips on and off many times remembers which body it belongs to; whatever changes
// which body is nearest while it is off must show when it comes back on.
TEST_F(SwitchedOff, ComingBackOnFindsTheBodyThatIsNearestNow) {
  struct Case {
    const char* what;
    void (*change)(GameObject& parent, GameObject& part, GameObject& carrier);
    const char* expectedBody;  // name of the object whose body holds the collider; "" for none
  };
  const Case cases[] = {
      {"a body added to the parent",
       [](GameObject& parent, GameObject&, GameObject&) { parent.AddComponent<Rigidbody2D>(); }, "parent"},
      {"moved under an object with a body",
       [](GameObject&, GameObject& part, GameObject& carrier) { part.transform()->SetParent(carrier.transform()); },
       "carrier"},
      {"the parent's body switched off",
       [](GameObject& parent, GameObject&, GameObject&) { parent.GetComponent<Rigidbody2D>()->set_enabled(false); },
       ""},
      {"the parent's body destroyed",
       [](GameObject& parent, GameObject&, GameObject&) { Destroy(parent.GetComponent<Rigidbody2D>()); }, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const bool bodyFirst = std::string(k.expectedBody).empty();
    GameObject* parent = GameObject::Create("parent");
    if (bodyFirst) parent->AddComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Kinematic);
    GameObject* carrier = Box("carrier", {5, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    GameObject* part = Box("part", {0, 0}, {1, 1}, false, RigidbodyType2D::Dynamic, parent->transform());
    auto* c = part->GetComponent<Collider2D>();
    Steps(1);
    for (int i = 0; i < 3; ++i) {  // flips that find nothing changed
      c->set_enabled(false);
      c->set_enabled(true);
    }
    c->set_enabled(false);
    k.change(*parent, *part, *carrier);
    c->set_enabled(true);
    Rigidbody2D* rb = c->attachedRigidbody();
    EXPECT_EQ(rb ? rb->objectName() : std::string(), k.expectedBody);
    Steps(1);
    rb = c->attachedRigidbody();
    EXPECT_EQ(rb ? rb->objectName() : std::string(), k.expectedBody) << "after a step";
    Destroy(parent);
    Destroy(carrier);
    Destroy(part);
    Steps(1);
  }
}

}  // namespace
}  // namespace physicstest
