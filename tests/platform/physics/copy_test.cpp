#include "physics_fixture.h"

namespace physicstest {
namespace {

using Copies = PhysicsTest;

TEST_F(Copies, CopiesKeepValuesAndPointInnerJointsAtTheCopiesAndOuterOnesOutside) {
  PhysicsMaterial2D flesh("flesh", 0.7f, 0.1f);
  GameObject* post = Box("post", {10, 0}, {1, 1}, true, RigidbodyType2D::Static);
  GameObject* tpl = GameObject::CreateTemplate("ragdoll");
  GameObject* torso = Box("torso", {0, 0}, {1, 2}, true, RigidbodyType2D::Dynamic, tpl->transform());
  GameObject* arm = Box("arm", {1, 0}, {1, 0.3f}, true, RigidbodyType2D::Dynamic, tpl->transform());
  GameObject* leash = Box("leash", {0, -2}, {0.3f, 0.3f}, true, RigidbodyType2D::Dynamic, tpl->transform());
  torso->GetComponent<Rigidbody2D>()->set_mass(7);
  torso->GetComponent<Rigidbody2D>()->set_gravityScale(0.5f);
  auto* armBox = arm->GetComponent<BoxCollider2D>();
  armBox->set_isTrigger(true);
  armBox->set_sharedMaterial(&flesh);
  armBox->set_usedByEffector(true);
  auto* shoulder = arm->AddComponent<HingeJoint2D>();
  shoulder->set_connectedBody(torso->GetComponent<Rigidbody2D>());
  shoulder->set_anchor({-0.5f, 0});
  shoulder->set_limits({-350, 530});
  shoulder->set_useLimits(true);
  auto* tether = leash->AddComponent<DistanceJoint2D>();
  tether->set_connectedBody(post->GetComponent<Rigidbody2D>());
  tether->set_maxDistanceOnly(true);

  GameObject* a = Instantiate(tpl);
  GameObject* b = Instantiate(tpl, Vector3{0, 20}, 0);
  Steps(1);
  for (GameObject* copy : {a, b}) {
    auto* cTorso = copy->transform()->Find("torso")->gameObject();
    auto* cArm = copy->transform()->Find("arm")->gameObject();
    auto* cLeash = copy->transform()->Find("leash")->gameObject();
    auto* hinge = cArm->GetComponent<HingeJoint2D>();
    EXPECT_EQ(hinge->connectedBody(), cTorso->GetComponent<Rigidbody2D>());
    EXPECT_NE(hinge->connectedBody(), torso->GetComponent<Rigidbody2D>());
    EXPECT_EQ(cLeash->GetComponent<DistanceJoint2D>()->connectedBody(), post->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(hinge->IsLive());
    EXPECT_TRUE(cLeash->GetComponent<DistanceJoint2D>()->IsLive());
    EXPECT_TRUE(cLeash->GetComponent<DistanceJoint2D>()->maxDistanceOnly());
    EXPECT_EQ(hinge->limits().min, -350);
    EXPECT_EQ(hinge->limits().max, 530);
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_EQ(hinge->anchor(), (Vector2{-0.5f, 0}));
    EXPECT_NEAR(cTorso->GetComponent<Rigidbody2D>()->mass(), 7, 1e-5f);
    EXPECT_EQ(cTorso->GetComponent<Rigidbody2D>()->gravityScale(), 0.5f);
    auto* box = cArm->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size(), (Vector2{1, 0.3f}));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(box->usedByEffector());
    EXPECT_EQ(box->sharedMaterial(), &flesh);
    EXPECT_EQ(box->attachedRigidbody(), cArm->GetComponent<Rigidbody2D>());
  }
  // The second copy's shoulder holds where that copy stands.
  auto* hingeB = b->transform()->Find("arm")->gameObject()->GetComponent<HingeJoint2D>();
  EXPECT_NEAR(hingeB->worldConnectedAnchor().y, 20, 0.05f);
  EXPECT_NEAR(hingeB->worldAnchor().y, 20, 0.05f);
  // The template itself never takes part.
  EXPECT_FALSE(shoulder->IsLive());
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}, LayerMask::kAll),
            a->transform()->Find("arm")->gameObject()->GetComponent<Collider2D>());
  EXPECT_EQ(world.bodyCount(), 7);  // post + 2 x 3
}

TEST_F(Copies, CopyOfALiveObjectHingedToAnOutsidePostHoldsWhereTheCopyStands) {
  GameObject* post = Box("post", {0, 0}, {0.2f, 0.2f}, true, RigidbodyType2D::Static);
  GameObject* door = Box("door", {1, 0}, {2, 0.2f}, true);
  auto* hinge = door->AddComponent<HingeJoint2D>();
  hinge->set_anchor({-1, 0});
  hinge->set_connectedBody(post->GetComponent<Rigidbody2D>());
  Steps(5);  // live and swinging down
  ASSERT_TRUE(hinge->IsLive());
  Vector3 at = door->transform()->position() + Vector3{0, 5, 0};
  GameObject* copy = Instantiate(door, at, door->transform()->eulerZ());
  auto* copyHinge = copy->GetComponent<HingeJoint2D>();
  Steps(1);
  EXPECT_EQ(copyHinge->connectedBody(), post->GetComponent<Rigidbody2D>());
  EXPECT_NEAR(copyHinge->connectedAnchor().x, 0, 1e-3f);
  EXPECT_NEAR(copyHinge->connectedAnchor().y, 5, 1e-3f);
  Steps(20);
  EXPECT_NEAR(copyHinge->worldAnchor().x, 0, 0.02f);
  EXPECT_NEAR(copyHinge->worldAnchor().y, 5, 0.02f);
  EXPECT_GT(copy->transform()->position().y, 3.5f);  // it swings below its own place, not the original's
  EXPECT_EQ(hinge->connectedAnchor(), (Vector2{0, 0}));
  EXPECT_NEAR(hinge->worldAnchor().y, 0, 0.02f);
}

TEST_F(Copies, CopyOfALiveBodyStartsWithItsMotionButItsOwnSimulationBody) {
  world.set_gravity({0, 0});
  GameObject* g = Box("g", {0, 0}, {1, 1}, true);
  auto* rb = g->GetComponent<Rigidbody2D>();
  rb->set_velocity({2, 0});
  Steps(1);
  GameObject* c = Instantiate(g, Vector3{0, 5}, 0);
  auto* crb = c->GetComponent<Rigidbody2D>();
  EXPECT_NE(crb->handle(), rb->handle());
  EXPECT_NEAR(crb->velocity().x, 2, 1e-5f);
  Steps(10);
  EXPECT_NEAR(crb->position().y, 5, 1e-5f);
  EXPECT_NEAR(crb->position().x, rb->position().x - 0.04f, 1e-4f);
}

}  // namespace
}  // namespace physicstest
