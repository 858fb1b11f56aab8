// Cutting polygons and collider outlines in two along a line, into convex pieces a body can take.
#include <cmath>
#include <limits>

#include "physics_fixture.h"
#include "platform/core/log.h"
#include "platform/physics/polygon_cut.h"

namespace physicstest {
namespace {

using geometry::CutPolygon;
using geometry::Polygon;

float Area(const Polygon& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return a * 0.5f;
}
float Area(const std::vector<Polygon>& pieces) {
  float a = 0;
  for (auto& p : pieces) a += Area(p);
  return a;
}
// Every piece is convex, counter-clockwise, of 3..8 corners, and on its side of the line.
void ExpectPieces(const std::vector<Polygon>& pieces, Vector2 a, Vector2 b, float sign) {
  for (const Polygon& p : pieces) {
    ASSERT_GE(p.size(), 3u);
    ASSERT_LE(p.size(), static_cast<size_t>(geometry::kMaxPieceVertices));
    for (size_t i = 0; i < p.size(); ++i) {
      Vector2 u = p[i], v = p[(i + 1) % p.size()], w = p[(i + 2) % p.size()];
      EXPECT_GE((v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x), -1e-5f) << "convex, counter-clockwise";
      const float side = (b.x - a.x) * (u.y - a.y) - (b.y - a.y) * (u.x - a.x);
      EXPECT_GE(side * sign, -1e-4f) << "on its side";
    }
  }
}

TEST(PolygonCut, SquareAcrossTheMiddleAndDiagonally) {
  const Polygon square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  struct Case {
    Vector2 a, b;
    float leftArea;
  };
  const Case cases[] = {{{1, -5}, {1, 5}, 2}, {{-1, -1}, {3, 3}, 2}, {{0, 0.5f}, {1, 0.5f}, 3}};
  for (const Case& c : cases) {
    auto cut = CutPolygon(square, c.a, c.b);
    ASSERT_TRUE(cut.cut);
    EXPECT_NEAR(Area(cut.left), c.leftArea, 1e-4f);
    EXPECT_NEAR(Area(cut.left) + Area(cut.right), 4, 1e-4f);
    ExpectPieces(cut.left, c.a, c.b, 1);
    ExpectPieces(cut.right, c.a, c.b, -1);
  }
}

TEST(PolygonCut, AConcaveClockwiseShapeCutThroughBothArmsKeepsItsArea) {
  // A "U", clockwise: the cut through both arms leaves two pieces above and the base below.
  const Polygon u{{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}};
  auto cut = CutPolygon(u, {-1, 2}, {4, 2});
  ASSERT_TRUE(cut.cut);
  EXPECT_NEAR(Area(cut.left), 2, 1e-4f);   // above: two 1x1 arm tops
  EXPECT_NEAR(Area(cut.right), 5, 1e-4f);  // below: the rest
  ExpectPieces(cut.left, {-1, 2}, {4, 2}, 1);
  ExpectPieces(cut.right, {-1, 2}, {4, 2}, -1);
}

TEST(PolygonCut, ManyCornersComeBackInPiecesOfAtMostEight) {
  Polygon circle;
  for (int i = 0; i < 40; ++i) circle.push_back({std::cos(i * 0.157079f), std::sin(i * 0.157079f)});
  auto cut = CutPolygon(circle, {-0.3f, -2}, {-0.2f, 2});
  ASSERT_TRUE(cut.cut);
  ExpectPieces(cut.left, {-0.3f, -2}, {-0.2f, 2}, 1);
  ExpectPieces(cut.right, {-0.3f, -2}, {-0.2f, 2}, -1);
  EXPECT_NEAR(Area(cut.left) + Area(cut.right), Area(circle), 1e-3f);
}

TEST(PolygonCut, LinesThatMissOrTouchLeaveTheShapeWholeOnOneSide) {
  const Polygon square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  for (auto [a, b, left] : std::vector<std::tuple<Vector2, Vector2, bool>>{
           {{5, 0}, {5, 1}, true},       // far right, pointing up: the square is on its left
           {{0, 5}, {1, 5}, false},      // above, pointing right: the square is below, on its right
           {{2, 0}, {2, 1}, true},       // along an edge: touches only
           {{-1, 1}, {1, 3}, false}}) {  // through a corner only
    auto cut = CutPolygon(square, a, b);
    EXPECT_FALSE(cut.cut);
    EXPECT_NEAR(Area(left ? cut.left : cut.right), 4, 1e-4f);
    EXPECT_TRUE((left ? cut.right : cut.left).empty());
  }
}

TEST(PolygonCut, NonFiniteAndDegenerateInputIsRefused) {
  LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Polygon square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  EXPECT_TRUE(CutPolygon(square, {nan, 0}, {1, 1}).left.empty());
  EXPECT_TRUE(CutPolygon(square, {0, 0}, {1, inf}).right.empty());
  EXPECT_TRUE(CutPolygon(Polygon{{0, 0}, {inf, 0}, {2, 2}}, {1, -1}, {1, 3}).left.empty());
  EXPECT_TRUE(CutPolygon(square, {1, 1}, {1, 1}).left.empty());                            // no direction
  EXPECT_TRUE(CutPolygon(Polygon{{0, 0}, {1, 1}, {2, 2}}, {1, -1}, {1, 3}).left.empty());  // no area
  EXPECT_TRUE(CutPolygon(Polygon{{0, 0}, {1, 0}}, {1, -1}, {1, 3}).left.empty());
  EXPECT_EQ(log.Count("CutPolygon:"), 6);
}

using ColliderCut = PhysicsTest;

TEST_F(ColliderCut, OutlinesOfEachShapeAndCutsInLocalSpace) {
  GameObject* g = GameObject::Create("g");
  g->transform()->SetPosition({10, 0});
  g->transform()->SetEulerZ(90);
  auto* box = g->AddComponent<BoxCollider2D>();
  box->set_size({2, 1});
  box->set_offset({1, 0});
  EXPECT_EQ(box->Outline(), (std::vector<Vector2>{{0, -0.5f}, {2, -0.5f}, {2, 0.5f}, {0, 0.5f}}));
  auto* circle = g->AddComponent<CircleCollider2D>();
  circle->set_radius(0.5f);
  auto ring = circle->Outline();
  ASSERT_EQ(ring.size(), static_cast<size_t>(Collider2D::kOutlineCircleCorners));
  for (Vector2 p : ring) EXPECT_NEAR(p.Magnitude(), 0.5f, 1e-5f);
  auto* capsule = g->AddComponent<CapsuleCollider2D>();
  capsule->set_size({1, 3});
  auto pill = capsule->Outline();
  EXPECT_GT(geometry::CutPolygon(pill, {-5, 0}, {5, 0}).left.size(), 0u);
  for (Vector2 p : pill) EXPECT_LE(std::abs(p.y), 1.5f + 1e-5f);
  auto* poly = g->AddComponent<PolygonCollider2D>();
  poly->set_points({{0, 0}, {0, 1}, {1, 0}});  // clockwise: read back counter-clockwise
  EXPECT_EQ(poly->Outline(), (std::vector<Vector2>{{1, 0}, {0, 1}, {0, 0}}));
  auto* edge = g->AddComponent<EdgeCollider2D>();
  EXPECT_TRUE(geometry::CutCollider(*edge, {0, 0}, {1, 1}).left.empty());  // no area to cut

  // The box is turned a quarter: the world line x = 10 + ... runs along its local x axis. A world
  // cut at y = 1 (one unit along the box's local x) halves its 2x1 outline at local x = 1.
  auto cut = geometry::CutCollider(*box, {0, 1}, {20, 1});
  ASSERT_TRUE(cut.cut);
  EXPECT_NEAR(Area(cut.left) + Area(cut.right), 2, 1e-4f);
  EXPECT_NEAR(Area(cut.left), 1, 1e-4f);
  // A circle's outline cut through its centre.
  auto halves = geometry::CutCollider(*circle, {10, -3}, {10, 3});
  ASSERT_TRUE(halves.cut);
  EXPECT_NEAR(Area(halves.left), Area(halves.right), 1e-4f);
  // A line past the circle misses it.
  EXPECT_FALSE(geometry::CutCollider(*circle, {12, -3}, {12, 3}).cut);
}

}  // namespace
}  // namespace physicstest
