// The hit test of a damage area: circle, sector, the object's full transform, and what is stored.
#include <gtest/gtest.h>

#include <cmath>

#include "area_fixtures.h"
#include "platform/core/transform.h"

using namespace damagetest;
using engine::Vector2;
using engine::Vector3;

namespace {

// Angles run counter-clockwise from +x, so 90 degrees at distance 0.3 from the origin is about (0,
// 0.3). Sine and cosine leave small errors, so a point exactly on a sector's edge is better
// written out, as the row for 0 degrees does.
Vector2 AtDegrees(Vector2 centre, float degrees, float dist) {
  float rad = degrees * engine::mathf::kDeg2Rad;
  return centre + Vector2{std::cos(rad), std::sin(rad)} * dist;
}

// `angle` is where the sector begins and `limitAngle` how far it spans, not where it ends; both
// are 0 for a full circle. Area position, radius and angles are in the object's local space, while
// `worldPoint` is in world space.
struct HitCase {
  const char* name;
  Vector2 areaPosition;
  float radius, angle, limitAngle;
  Vector3 objectPosition;
  float objectRotation;
  Vector3 objectScale;
  Vector2 worldPoint;
  bool hit;
};

TEST_F(AreaTest, HitTestTable) {
  const Vector3 one{1, 1, 1};
  // The sector 300+120 runs from 300 to 420, across the zero direction: 350 lies inside, 30 counts
  // as 390 and is inside, 90 counts as 450 and is outside. The radius is compared locally, so at
  // scale 2 the point 0.9 is 0.45 from the centre and hits, while 1.1 is 0.55 and misses.
  const HitCase cases[] = {
      {"exactly on the circle", {0, 0}, 0.5f, 0, 0, {}, 0, one, {0.5f, 0}, true},
      {"just outside", {0, 0}, 0.5f, 0, 0, {}, 0, one, {0.5001f, 0}, false},
      {"centre", {0.25f, 0.25f}, 0.1f, 0, 0, {}, 0, one, {0.25f, 0.25f}, true},
      {"full circle at 200deg", {0, 0}, 0.5f, 0, 0, {}, 0, one, AtDegrees({}, 200, 0.3f), true},
      {"sector 300+120 at 350deg", {0, 0}, 0.5f, 300, 120, {}, 0, one, AtDegrees({}, 350, 0.3f), true},
      {"sector 300+120 at 30deg", {0, 0}, 0.5f, 300, 120, {}, 0, one, AtDegrees({}, 30, 0.3f), true},
      {"sector 300+120 at 90deg", {0, 0}, 0.5f, 300, 120, {}, 0, one, AtDegrees({}, 90, 0.3f), false},
      {"sector 300+120 at 200deg", {0, 0}, 0.5f, 300, 120, {}, 0, one, AtDegrees({}, 200, 0.3f), false},
      {"sector 0+90 at 0deg", {0, 0}, 0.5f, 0, 90, {}, 0, one, {0.3f, 0}, true},
      {"sector 0+90 at 45deg", {0, 0}, 0.5f, 0, 90, {}, 0, one, AtDegrees({}, 45, 0.3f), true},
      {"sector 0+90 at 135deg", {0, 0}, 0.5f, 0, 90, {}, 0, one, AtDegrees({}, 135, 0.3f), false},
      {"sector 0+90 at 270deg", {0, 0}, 0.5f, 0, 90, {}, 0, one, AtDegrees({}, 270, 0.3f), false},
      {"sector 0+90 at 359deg", {0, 0}, 0.5f, 0, 90, {}, 0, one, AtDegrees({}, 359, 0.3f), false},
      {"sector around an off-centre area", {1, 1}, 0.5f, 0, 90, {}, 0, one, AtDegrees({1, 1}, 80, 0.3f), true},
      {"moved object", {0.5f, 0}, 0.1f, 0, 0, {10, 5}, 0, one, {10.5f, 5}, true},
      {"mirrored object, mirrored point", {0.3f, 0}, 0.1f, 0, 0, {}, 0, {-1, 1, 1}, {-0.3f, 0}, true},
      {"mirrored object, unmirrored point", {0.3f, 0}, 0.1f, 0, 0, {}, 0, {-1, 1, 1}, {0.3f, 0}, false},
      {"scaled object: radius is local", {0, 0}, 0.5f, 0, 0, {}, 0, {2, 2, 1}, {0.9f, 0}, true},
      {"scaled object: beyond the scaled radius", {0, 0}, 0.5f, 0, 0, {}, 0, {2, 2, 1}, {1.1f, 0}, false},
      {"rotated object carries its area", {0.5f, 0}, 0.1f, 0, 0, {}, 90, one, {0, 0.5f}, true},
      // Local +x points to world +y: a world point at 100deg is at 10deg locally.
      {"rotated object turns the sector", {0, 0}, 0.5f, 0, 20, {}, 90, one, AtDegrees({}, 100, 0.3f), true},
      {"rotated object, outside the turned sector", {0, 0}, 0.5f, 0, 20, {}, 90, one, AtDegrees({}, 10, 0.3f), false},
      // Mirroring in x turns local angles around: world 170deg is local 10deg.
      {"mirrored sector", {0, 0}, 0.5f, 0, 20, {}, 0, {-1, 1, 1}, AtDegrees({}, 170, 0.3f), true},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    game::AreaDamage* area = MakeArea("Part", c.radius);
    area->position = c.areaPosition;
    area->angle = c.angle;
    area->limitAngle = c.limitAngle;
    // Well above the damage of 1, so that a hit shows as 9. An area worn to zero would activate
    // and restore its health, hiding the hit.
    area->health = 10;
    auto* t = area->transform();
    // No frame runs between these changes and the hit test, so the test must use the transform as
    // it stands now.
    t->SetLocalPosition(c.objectPosition);
    t->SetLocalEulerZ(c.objectRotation);
    t->SetLocalScale(c.objectScale);
    EXPECT_EQ(area->HitTestPoint(c.worldPoint, 1), c.hit);
    EXPECT_EQ(area->hit(), c.hit);
    EXPECT_FLOAT_EQ(area->health, c.hit ? 9 : 10);
    // Holds for misses as well: the world point is stored before the outcome matters.
    EXPECT_EQ(area->positionHit, c.worldPoint);
  }
}

// 30 degrees lies before the sector's start at 300, so a full turn is added: 30 + 360 = 390,
// within the end at 420. The recorded angle keeps that turn and so can exceed 360.
TEST_F(AreaTest, SectorRecordsTheAngleAboveOneTurn) {
  game::AreaDamage* area = MakeArea();
  area->angle = 300;
  area->limitAngle = 120;
  area->health = 10;
  ASSERT_TRUE(area->HitTestPoint(AtDegrees({}, 30, 0.2f), 1));
  EXPECT_NEAR(area->angleHit(), 390, 1e-3);
  EXPECT_NEAR(area->positionHitLocal.x, AtDegrees({}, 30, 0.2f).x, 1e-6);
}

// The point (7, 7) is a marker no hit here would produce, so finding it unchanged proves that an
// ignored hit wrote nothing. This differs from a miss, which does store its point.
TEST_F(AreaTest, IgnoredHitsStoreNothing) {
  struct Case {
    const char* name;
    float minDamage;
    bool enabled;
    float damage;
  };
  const Case cases[] = {
      {"below the minimum damage", 1.0f, true, 0.99f},
      {"disabled area", 0.0f, false, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::AreaDamage* area = MakeArea();
    area->minDamage = c.minDamage;
    area->set_enabled(c.enabled);
    area->positionHit = {7, 7};
    EXPECT_FALSE(area->HitTestPoint({0, 0}, c.damage));
    EXPECT_EQ(area->positionHit, (Vector2{7, 7}));
    EXPECT_FLOAT_EQ(area->health, 1);
  }
  // At exactly the minimum the hit counts.
  game::AreaDamage* area = MakeArea();
  // Damage equal to the minimum passes, and 2 - 0.5 = 1.5 leaves the area short of activating, so
  // its health shows the hit.
  area->minDamage = 0.5f;
  area->health = 2;
  EXPECT_TRUE(area->HitTestPoint({0, 0}, 0.5f));
  EXPECT_FLOAT_EQ(area->health, 1.5f);
}

// With the object at (2, 0), the world origin is (-2, 0) locally, a distance of 2 against a radius
// of 0.5. The damage of 5 would have worn the area out had it counted.
TEST_F(AreaTest, MissStoresThePointButKeepsHealth) {
  game::AreaDamage* area = MakeArea();
  area->transform()->SetLocalPosition({2, 0});
  EXPECT_FALSE(area->HitTestPoint({0, 0}, 5));
  EXPECT_EQ(area->positionHit, (Vector2{0, 0}));
  EXPECT_EQ(area->positionHitLocal, (Vector2{-2, 0}));
  EXPECT_FLOAT_EQ(area->health, 1);
}

// A zero scale squeezes the whole area into one point and can't be inverted. The tested point is
// that very point, so a conversion that fell back to local (0, 0) would wrongly report a hit.
TEST_F(AreaTest, ObjectScaledToNothingIsNeverHit) {
  game::AreaDamage* area = MakeArea();
  area->transform()->SetLocalScale({0, 0, 1});
  EXPECT_FALSE(area->HitTestPoint({0, 0}, 5));
  EXPECT_FALSE(area->hit());
}

// An id can match the area's name or one of its events, and case matters: "Head" doesn't find
// "head".
TEST_F(AreaTest, EventIdSelectsAreas) {
  game::AreaDamage* area = MakeArea();
  area->areaName = "head";
  area->events = {"upper", "critical"};
  area->health = 10;
  struct Case {
    const char* id;
    bool exists;
  };
  const Case cases[] = {{"", true}, {"head", true}, {"critical", true}, {"leg", false}, {"Head", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(area->EventExists(c.id), c.exists);
    // Set again on each round, because a matching id overwrites the marker with the hit point.
    area->positionHit = {7, 7};
    EXPECT_EQ(area->HitTestPoint({0, 0}, 1, 0.5f, c.id), c.exists);
    EXPECT_EQ(area->positionHit, (c.exists ? Vector2{0, 0} : Vector2{7, 7}));
  }
  // Three of the five ids match and each costs 1, so 10 - 3 = 7.
  EXPECT_FLOAT_EQ(area->health, 7);
}

// Scale comes first, then rotation, then the move: (1, 0) becomes (2, 0), turns to (0, 2) and ends
// at (3, 6). Moving before turning would give another point.
TEST_F(AreaTest, WorldPositionUsesTheObjectTransform) {
  game::AreaDamage* area = MakeArea();
  area->position = {1, 0};
  auto* t = area->transform();
  t->SetLocalPosition({3, 4});
  t->SetLocalEulerZ(90);
  t->SetLocalScale({2, 2, 1});
  Vector2 w = area->GetWorldPosition();
  EXPECT_NEAR(w.x, 3, 1e-5);
  EXPECT_NEAR(w.y, 6, 1e-5);
}

}  // namespace
