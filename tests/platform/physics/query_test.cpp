/*
 * Checks rays and overlap tests against three unit boxes in a row, each on its own layer. Most
 * tests query straight after creating, switching or destroying a collider, without a step, so
 * those changes must show at once. Moving or scaling a transform is the exception here: a step
 * comes between the change and the query. Expected distances and counts follow from the box faces
 * lying half a unit either side of the centres.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "physics_fixture.h"
#include "platform/core/log.h"

namespace physicstest {
namespace {

// Three boxes in a row along +x on three layers; the middle one can be made a trigger or turned off.
class Queries : public PhysicsTest {
 protected:
  // The boxes have colliders but no bodies, so they stay put. Along x they cover 1.5 to 2.5, 4.5
  // to 5.5 and 7.5 to 8.5, and the numbers in the tests rest on those faces.
  void SetUp() override {
    near_ = Box("near", {2, 0});
    mid_ = Box("mid", {5, 0});
    far_ = Box("far", {8, 0});
    near_->set_layer(0);
    mid_->set_layer(8);
    far_->set_layer(9);
  }
  // Casts along +x and keeps the order of the hits, so comparing the names checks the sorting too.
  std::vector<std::string> RayNames(Vector2 origin, uint32_t mask, float distance = Physics2D::kInfinity) {
    std::vector<std::string> out;
    for (auto& h : Physics2D::RaycastAll(origin, {1, 0}, distance, mask)) out.push_back(h.collider->objectName());
    return out;
  }
  GameObject *near_, *mid_, *far_;
};

struct RayCase {
  const char* what;
  Vector2 origin;
  uint32_t mask;
  bool midTrigger;
  bool midEnabled;
  float distance;
  std::vector<std::string> expected;
};

TEST_F(Queries, RaycastAllTable) {
  const uint32_t all = LayerMask::kAll;
  // The 4.6 row reaches just past the middle box's face at 4.5 and stops well short of the far one
  // at 7.5.
  const RayCase cases[] = {
      {"sorted nearest first", {0, 0}, all, false, true, Physics2D::kInfinity, {"near", "mid", "far"}},
      {"triggers are hit", {0, 0}, all, true, true, Physics2D::kInfinity, {"near", "mid", "far"}},
      {"disabled collider is skipped at once", {0, 0}, all, false, false, Physics2D::kInfinity, {"near", "far"}},
      {"mask keeps layer 9 only", {0, 0}, 1u << 9, false, true, Physics2D::kInfinity, {"far"}},
      {"mask drops layer 8", {0, 0}, ~(1u << 8), true, true, Physics2D::kInfinity, {"near", "far"}},
      {"origin inside a box reports it first", {5, 0}, all, false, true, Physics2D::kInfinity, {"mid", "far"}},
      {"origin inside a trigger reports it", {5, 0}, all, true, true, Physics2D::kInfinity, {"mid", "far"}},
      {"distance limits the ray", {0, 0}, all, false, true, 4.6f, {"near", "mid"}},
      {"zero length still sees the box it starts in", {2, 0}, all, false, true, 0, {"near"}},
      {"ray past everything", {9, 0}, all, false, true, Physics2D::kInfinity, {}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto* box = mid_->GetComponent<BoxCollider2D>();
    // Both flags are set in each row, so a row never depends on what the previous one left behind.
    box->set_isTrigger(c.midTrigger);
    box->set_enabled(c.midEnabled);
    EXPECT_EQ(RayNames(c.origin, c.mask, c.distance), c.expected);
  }
}

TEST_F(Queries, HitRecordsCarryPointNormalDistanceAndFraction) {
  // The face is at x = 1.5, and the fraction is the distance over the ray's length: 1.5 / 10 =
  // 0.15.
  RaycastHit2D hit = Physics2D::Raycast({0, 0.25f}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->objectName(), "near");
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.25f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.fraction, 0.15f, 1e-5f);

  RaycastHit2D inside = Physics2D::Raycast({2, 0}, {0, 3}, 10);  // direction need not be unit length
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.collider->objectName(), "near");
  // A ray starting inside a shape reports its own origin at distance 0, with a normal pointing
  // back against the ray.
  EXPECT_EQ(inside.distance, 0);
  EXPECT_NEAR(inside.normal.y, -1, 1e-5f);
  EXPECT_EQ(inside.point, (Vector2{2, 0}));
}

TEST_F(Queries, ShapeWithSeveralPiecesIsReportedOnceAtItsNearestPoint) {
  // A U shape: the ray crosses both arms, which are different convex pieces of one collider.
  GameObject* u = GameObject::Create("u");
  u->transform()->SetPosition({0, 5});
  u->AddComponent<PolygonCollider2D>()->set_points({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  // World y 6.5 is local 1.5, where the arms cover x 0 to 1 and 2 to 3. The single hit must be the
  // left arm's outer side at x = 0.
  auto hits = Physics2D::RaycastAll({-1, 6.5f}, {1, 0}, 10);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].point.x, 0, 1e-4f);
  // The notch between the arms is empty.
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 6.5f}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({0.5f, 6.5f}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({1.5f, 5.5f}), nullptr);
}

TEST_F(Queries, OverlapsHonourShapeLayerAndEnabledFlag) {
  EXPECT_EQ(Physics2D::OverlapPoint({2.4f, 0.4f}), near_->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({3.6f, 0}), nullptr);
  // A circle that reaches the near box's corner region only.
  EXPECT_EQ(Physics2D::OverlapCircleAll({3.5f, 0}, 1.2f).size(), 2u);
  // The facing sides of near and mid, at 2.5 and 4.5, are each 1 from the centre, so radius 1.2
  // reaches both and 0.9 neither.
  EXPECT_EQ(Physics2D::OverlapCircleAll({3.5f, 0}, 0.9f).size(), 0u);
  EXPECT_EQ(Physics2D::OverlapCircleAll({3.5f, 0}, 1.2f, 1u << 8).size(), 1u);
  // A thin box turned 90 degrees spans from near to far only when it lies along x.
  EXPECT_EQ(Physics2D::OverlapBoxAll({5, 0}, {7.4f, 0.2f}, 0).size(), 3u);
  // Lying flat, the box covers x from 1.3 to 8.7 and touches all three. Turned, it covers only 4.9
  // to 5.1.
  EXPECT_EQ(Physics2D::OverlapBoxAll({5, 0}, {7.4f, 0.2f}, 90).size(), 1u);
  mid_->GetComponent<Collider2D>()->set_enabled(false);
  EXPECT_EQ(Physics2D::OverlapBox({5, 0}, {0.5f, 0.5f}, 0), nullptr);
  mid_->SetActive(false);
  // An enabled collider on an inactive object must stay hidden: both switches have to be on.
  mid_->GetComponent<Collider2D>()->set_enabled(true);
  EXPECT_EQ(Physics2D::OverlapBox({5, 0}, {0.5f, 0.5f}, 0), nullptr);
  mid_->SetActive(true);
  EXPECT_NE(Physics2D::OverlapBox({5, 0}, {0.5f, 0.5f}, 0), nullptr);
}

TEST_F(Queries, DestroyedCollidersAreNotFoundBeforeTheirMemoryGoes) {
  Destroy(mid_);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
  EXPECT_EQ(RayNames({0, 0}, LayerMask::kAll), (std::vector<std::string>{"near", "far"}));
  // Destroys just the collider and leaves its object alive, so the query has to follow the
  // component.
  Destroy(far_->GetComponent<BoxCollider2D>());
  EXPECT_EQ(RayNames({0, 0}, LayerMask::kAll), (std::vector<std::string>{"near"}));
  Steps(1);
  EXPECT_EQ(RayNames({0, 0}, LayerMask::kAll), (std::vector<std::string>{"near"}));
}

TEST_F(Queries, NonFiniteArgumentsFindNothingWithAWarning) {
  LogCapture log;
  const float nan = std::nanf("");
  EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, INFINITY}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, nan));
  EXPECT_EQ(Physics2D::OverlapPoint({nan, nan}), nullptr);
  // The centre lies inside the near box, so a finite radius would have found it.
  EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, nan), nullptr);
  EXPECT_EQ(Physics2D::OverlapBox({2, 0}, {1, 1}, INFINITY), nullptr);
  EXPECT_EQ(log.Count("not finite"), 6);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));  // no direction: nothing, but not an error
}

TEST_F(Queries, ShapesFollowCodeMovesAfterTheNextStep) {
  near_->transform()->SetPosition({2, 10});
  Steps(1);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 10}), near_->GetComponent<Collider2D>());
  // Scale reaches the shape too.
  near_->transform()->SetLocalScale({4, 1, 1});
  Steps(1);
  // A width of 1 scaled by 4 reaches 2 either side of x = 2, so 3.8 is now inside.
  EXPECT_EQ(Physics2D::OverlapPoint({3.8f, 10}), near_->GetComponent<Collider2D>());
  Bounds b = near_->GetComponent<Collider2D>()->bounds();
  EXPECT_NEAR(b.extents.x, 2, 0.02f);
}

}  // namespace
}  // namespace physicstest
