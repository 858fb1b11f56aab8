/*
 * Checks how position, Z rotation and scale combine down a parent chain into world values, and how
 * world values are turned back into local ones. Each test builds a small hierarchy in its own
 * engine, changes one level and reads another. The later tests cover the hierarchy itself:
 * parents, sibling order, lookup by path and active flags.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-4f;

TEST(TransformTest, RotationReadsBackInZeroTo360) {
  Engine eng;
  Transform* t = GameObject::Create()->transform();
  // Whole turns are removed and negatives wrapped upwards: 725 - 720 = 5 and -90 + 360 = 270. The
  // range includes 0 but not 360.
  for (auto [in, out] :
       std::vector<std::pair<float, float>>{{-90, 270}, {360, 0}, {725, 5}, {-720, 0}, {359.5f, 359.5f}}) {
    t->SetLocalEulerZ(in);
    EXPECT_NEAR(t->localEulerZ(), out, kEps) << in;
    EXPECT_NEAR(t->eulerZ(), out, kEps) << in;
    EXPECT_GE(t->eulerZ(), 0.0f);
    EXPECT_LT(t->eulerZ(), 360.0f);
  }
}

TEST(TransformTest, PointsGoThroughTheWholeChainIncludingMirroring) {
  Engine eng;
  Transform* p = GameObject::Create("p")->transform();
  p->SetPosition({10, 0, 0});
  p->SetLocalEulerZ(90);
  p->SetLocalScale({-2, 1, 1});  // mirrored
  Transform* c = GameObject::Create("c", p)->transform();
  c->SetLocalPosition({1, 0, 0});
  // Local x is scaled by -2 then rotated 90°: (1,0) -> (-2,0) -> (0,-2).
  EXPECT_NEAR(c->position().x, 10, kEps);
  EXPECT_NEAR(c->position().y, -2, kEps);
  // The way back undoes each step in reverse: (10,-2) less the parent's position is (0,-2), turned
  // by -90° it is (-2,0), and divided by the scale of -2 it is (1,0).
  Vector2 back = p->InverseTransformPoint(c->position());
  EXPECT_NEAR(back.x, 1, kEps);
  EXPECT_NEAR(back.y, 0, kEps);
  // Setting a world rotation under a mirrored parent lands exactly.
  c->SetEulerZ(30);
  EXPECT_NEAR(c->eulerZ(), 30, 1e-3);
  c->SetPosition({3, 4, 0});
  EXPECT_NEAR(c->position().x, 3, kEps);
  EXPECT_NEAR(c->position().y, 4, kEps);
}

TEST(TransformTest, ReparentKeepsWorldPoseOrLocalOnRequest) {
  Engine eng;
  Transform* a = GameObject::Create("a")->transform();
  a->SetPosition({5, 5, 0});
  a->SetLocalEulerZ(45);
  a->SetLocalScale({2, 2, 1});
  Transform* c = GameObject::Create("c")->transform();
  c->SetPosition({6, 5, 0});
  c->SetLocalEulerZ(10);
  // Without a second argument the world pose is kept, so the local scale becomes 0.5 to cancel the
  // parent's 2.
  c->SetParent(a);
  EXPECT_NEAR(c->position().x, 6, kEps);
  EXPECT_NEAR(c->position().y, 5, kEps);
  EXPECT_NEAR(c->eulerZ(), 10, 1e-3);
  EXPECT_NEAR(c->lossyScale().x, 1, kEps);
  // With false the local values are kept instead, so the 0.5 remains and now applies without a
  // parent to cancel it.
  c->SetParent(nullptr, false);
  EXPECT_NEAR(c->localScale().x, 0.5f, kEps);  // the local values were kept
  EXPECT_EQ(c->parent(), nullptr);
}

TEST(TransformTest, CyclesAreRefusedAndSiblingOrderIsKept) {
  Engine eng;
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  // b is already a child of a. Accepting this would leave a parent chain without an end, so the
  // call changes nothing.
  a->SetParent(b);  // would make a cycle
  EXPECT_EQ(a->parent(), nullptr);
  Transform* c = GameObject::Create("c", a)->transform();
  // New children go to the end of the list, so c starts at index 1 and moving it to the front
  // pushes b from 0 to 1.
  c->SetAsFirstSibling();
  EXPECT_EQ(a->GetChild(0), c);
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  EXPECT_EQ(a->Find("b"), b);
  GameObject::Create("d", b);
  // A slash in the path goes down one level; a first name that isn't found gives null.
  EXPECT_EQ(a->Find("b/d")->gameObject()->name(), "d");
  EXPECT_EQ(a->Find("x/d"), nullptr);
}

TEST(TransformTest, NonFiniteValuesAreRefused) {
  Engine eng;
  Transform* t = GameObject::Create()->transform();
  t->SetPosition({1, 2, 0});
  // One NaN component refuses the whole vector, so the earlier position stays.
  t->SetPosition({NAN, 0, 0});
  t->SetLocalEulerZ(INFINITY);
  EXPECT_EQ(t->position().x, 1);
  EXPECT_EQ(t->eulerZ(), 0);
}

TEST(TransformTest, WorldCacheFollowsAncestorChanges) {
  Engine eng;
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  Transform* c = GameObject::Create("c", b)->transform();
  c->SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(c->position().x, 1, kEps);
  uint64_t stamp = c->ChangeStamp();
  a->SetPosition({10, 0, 0});
  // The stamp of a grandchild must change when only an ancestor moves, or anything that compares
  // stamps would keep stale world values.
  EXPECT_NE(c->ChangeStamp(), stamp);
  EXPECT_NEAR(c->position().x, 11, kEps);
  // b now sits at (10,0); a quarter turn takes c's local (1,0) to (0,1), which puts c at (10,1).
  b->SetLocalEulerZ(90);
  EXPECT_NEAR(c->position().x, 10, kEps);
  EXPECT_NEAR(c->position().y, 1, kEps);
}

TEST(TransformTest, ActiveFlagsFollowTheHierarchy) {
  Engine eng;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a->transform());
  a->SetActive(false);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(b->activeInHierarchy());
  // b's own flag was true throughout; only the inactive parent held it back, so detaching it is
  // enough to make it active.
  b->transform()->SetParent(nullptr);
  EXPECT_TRUE(b->activeInHierarchy());
}

}  // namespace
