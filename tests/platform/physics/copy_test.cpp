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

// A ragdoll as the sandbox drops it: a root without a body, the pelvis (the root of the joint tree)
// and two limbs hinged to it, all straight under the root. Copies of the live ragdoll are posed
// part by part far from where they were copied, as a tap handler does, in later frames. Reading a
// body's velocity makes the pending joints; they must hold the pose of the copy, not a half-posed one.
TEST_F(Copies, CopiesOfALiveRagdollPosedPartByPartKeepTheirJointRelations) {
  Floor(200);
  GameObject* doll = GameObject::Create("doll");
  doll->transform()->SetPosition({0, 3});
  struct Piece {
    const char* name;
    Vector2 center, size, joint;
  };
  const Piece pieces[] = {{"pelvis", {0, 0}, {0.5f, 0.25f}, {}},
                          {"torso", {0, 0.5f}, {0.5f, 0.7f}, {0, 0.12f}},
                          {"thigh", {0, -0.4f}, {0.25f, 0.5f}, {0, -0.1f}}};
  Rigidbody2D* pelvisBody = nullptr;
  for (const Piece& p : pieces) {
    GameObject* g = Box(p.name, p.center + Vector2{0, 3}, p.size, true, RigidbodyType2D::Dynamic, doll->transform());
    if (!pelvisBody) {
      pelvisBody = g->GetComponent<Rigidbody2D>();
      continue;
    }
    auto* hinge = g->AddComponent<HingeJoint2D>();
    hinge->set_anchor(p.joint - p.center);
    hinge->set_connectedBody(pelvisBody);
  }
  auto pose = [&](GameObject& root, Vector2 at) {
    root.transform()->SetPosition(at);
    root.transform()->SetLocalEulerZ(8);
    for (Transform* child : root.transform()->children()) {
      for (const Piece& p : pieces)
        if (child->gameObject()->name() == p.name) child->SetLocalPosition(p.center);
      child->SetLocalEulerZ(0);
      auto* body = child->gameObject()->GetComponent<Rigidbody2D>();
      body->set_velocity({0, 0});  // makes the copy's pending bodies and joints now
      body->set_angularVelocity(0);
    }
  };
  std::vector<GameObject*> copies;
  for (int i = 0; i < 6; ++i) {
    Steps(7);  // the original lies on the floor by now, or falls
    GameObject* copy = Instantiate(doll);
    pose(*copy, {-20.0f + 8.0f * i, 2.5f});
    copies.push_back(copy);
  }
  Steps(150);
  for (GameObject* copy : copies) {
    Transform* pelvis = copy->transform()->Find("pelvis");
    for (const Piece& p : pieces) {
      Transform* part = copy->transform()->Find(p.name);
      auto* hinge = part->gameObject()->GetComponent<HingeJoint2D>();
      if (!hinge) continue;
      EXPECT_EQ(hinge->connectedBody(), pelvis->gameObject()->GetComponent<Rigidbody2D>());
      // The joint point sits where it was built on the pelvis, so the pelvis hangs on with the rest.
      EXPECT_LT((hinge->connectedAnchor() - p.joint).Magnitude(), 0.05f) << p.name;
    }
    EXPECT_LT(pelvis->position().y, 0.6f) << "the pelvis of a copy at x " << pelvis->position().x << " hovers";
  }
}

}  // namespace
}  // namespace physicstest
