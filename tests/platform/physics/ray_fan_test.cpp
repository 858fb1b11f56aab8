// A fan of rays answers every ray as the world's own RaycastAll does: over a cluttered scene of
// every kind of shape, and after the world changes between two rays of one fan.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/ray_fan.h"

namespace physicstest {
namespace {

// Treats the world's RaycastAll and OverlapPointAll as the reference: the helpers ask the fan and
// the world the same question and compare the answers, so no hit positions are written down here.
class RayFanTest : public PhysicsTest {
 protected:
  // A deterministic scatter of boxes (some turned, some on bodies), circles, capsules, concave
  // polygons, edges, triggers, a switched-off box and one on another layer, and a box around the
  // fan's origin.
  void SetUp() override {
    uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
      // Unsigned arithmetic wraps by definition, so the fixed seed gives the same sequence on each
      // run. The top 24 bits become a fraction from 0 up to just under 1, which a float holds
      // exactly. One more or one fewer draw shifts every piece after it.
      seed = seed * 1664525u + 1013904223u;
      return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 60; ++i) {
      // Braces evaluate left to right, so x is drawn before y whatever the compiler.
      const Vector2 at{next(1, 28), next(-4, 4)};
      GameObject* g = GameObject::Create(("piece" + std::to_string(i)).c_str());
      g->transform()->SetPosition(at);
      g->transform()->SetEulerZ(next(0, 360));
      // Kinematic bodies ignore gravity, so stepping does not pull the scene apart.
      if (i % 4 == 0) g->AddComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Kinematic);
      Collider2D* c = nullptr;
      switch (i % 6) {
        case 0:
        case 1:
          c = g->AddComponent<BoxCollider2D>();
          static_cast<BoxCollider2D*>(c)->set_size({next(0.2f, 1.5f), next(0.2f, 1.5f)});
          break;
        case 2:
          c = g->AddComponent<CircleCollider2D>();
          static_cast<CircleCollider2D*>(c)->set_radius(next(0.1f, 0.8f));
          break;
        case 3:
          c = g->AddComponent<CapsuleCollider2D>();
          static_cast<CapsuleCollider2D*>(c)->set_size({next(0.3f, 0.6f), next(0.8f, 1.6f)});
          break;
        case 4:
          c = g->AddComponent<PolygonCollider2D>();
          // The corner at (0, 0) dents the top side, which makes the shape concave.
          static_cast<PolygonCollider2D*>(c)->set_points(
              {{-0.6f, -0.6f}, {0.6f, -0.6f}, {0.6f, 0.6f}, {0, 0}, {-0.6f, 0.6f}});
          break;
        default:
          c = g->AddComponent<EdgeCollider2D>();
          static_cast<EdgeCollider2D*>(c)->set_points({{-0.8f, 0}, {0, 0.5f}, {0.8f, -0.2f}});
          break;
      }
      // 5 and 6 share no factor, so over 60 pieces each shape kind turns up both as a trigger and
      // as a solid.
      c->set_isTrigger(i % 5 == 0);
      if (i == 7) c->set_enabled(false);
      // Piece 11 is an edge (11 % 6 is 5), and it is the one a mask without layer 8 must drop.
      if (i == 11) g->set_layer(8);
    }
    // The scatter starts at x = 1, so this box makes sure that rays from the origin begin inside a
    // shape.
    Box("around the origin", {0, 0}, {0.5f, 0.5f});
    Steps(1);
  }

  // The fan and the world agree on the ray: the same colliders in the same order at the same places.
  void ExpectSame(RayFan& fan, float degrees, float distance, uint32_t mask) {
    const float r = degrees * mathf::kDeg2Rad;
    const Vector2 dir{std::cos(r), std::sin(r)};
    std::vector<RaycastHit2D> fanned, plain;
    fan.Cast(dir, distance, mask, fanned);
    world.RaycastAll(fan.origin(), dir, distance, mask, plain);
    // Equal sizes are required before indexing both lists. A failure leaves this helper only, and
    // the caller goes on with its next ray.
    ASSERT_EQ(fanned.size(), plain.size()) << "at " << degrees << " degrees";
    for (size_t i = 0; i < plain.size(); ++i) {
      SCOPED_TRACE("hit " + std::to_string(i) + " at " + std::to_string(degrees) + " degrees");
      EXPECT_EQ(fanned[i].collider.Get(), plain[i].collider.Get());
      EXPECT_FLOAT_EQ(fanned[i].fraction, plain[i].fraction);
      EXPECT_FLOAT_EQ(fanned[i].distance, plain[i].distance);
      // Points and normals get an absolute tolerance, because a component close to zero would fail
      // a comparison relative to its size.
      EXPECT_NEAR(fanned[i].point.x, plain[i].point.x, 1e-5f);
      EXPECT_NEAR(fanned[i].point.y, plain[i].point.y, 1e-5f);
      EXPECT_NEAR(fanned[i].normal.x, plain[i].normal.x, 1e-5f);
      EXPECT_NEAR(fanned[i].normal.y, plain[i].normal.y, 1e-5f);
    }
  }
  void ExpectSameAtOrigin(RayFan& fan) {
    std::vector<Collider2D*> fanned, plain;
    fan.OverlapOrigin(LayerMask::kAll, fanned);
    world.OverlapPointAll(fan.origin(), LayerMask::kAll, plain);
    EXPECT_EQ(fanned, plain);
  }
  size_t Hits(RayFan& fan, float degrees, float distance) {
    const float r = degrees * mathf::kDeg2Rad;
    std::vector<RaycastHit2D> out;
    fan.Cast({std::cos(r), std::sin(r)}, distance, LayerMask::kAll, out);
    return out.size();
  }
};

TEST_F(RayFanTest, EveryRayOfTheFanHitsWhatTheWorldsRayHits) {
  RayFan fan;
  fan.Begin({0, 0}, {0, -8}, {30, 8});
  ASSERT_TRUE(fan.open());
  size_t hits = 0;
  // The rays run from -15 to 15 degrees in half-degree steps, 61 in all. At 29 units the steepest
  // ends near y = 7.5, still inside the fan's box, which reaches 8 up and down and 30 to the
  // right.
  for (int k = 0; k <= 60; ++k) {
    const float degrees = -15 + 0.5f * static_cast<float>(k);
    ExpectSame(fan, degrees, 29, LayerMask::kAll);
    // The same open fan must also answer a shorter ray with another mask.
    ExpectSame(fan, degrees, 12.5f, ~(1u << 8));
    hits += Hits(fan, degrees, 29);
  }
  EXPECT_GT(hits, 61u * 3);  // the scene is crowded enough for the comparison to mean something
  ExpectSameAtOrigin(fan);
  // Rays the box does not hold, and rays of no length, are answered too.
  ExpectSame(fan, 90, 5, LayerMask::kAll);
  // 60 units runs well past the box's right side at x = 30.
  ExpectSame(fan, 0, 60, LayerMask::kAll);
  ExpectSame(fan, 3, 0, LayerMask::kAll);
}

TEST_F(RayFanTest, AFanSeesTheWorldAsItIsAfterEachChange) {
  RayFan fan;
  fan.Begin({0, 0}, {0, -8}, {30, 8});
  std::vector<RaycastHit2D> first;
  fan.Cast({1, 0}, 29, LayerMask::kAll, first);
  // The first three hits are each used by a change below.
  ASSERT_GE(first.size(), 3u);
  Collider2D* a = first[1].collider.Get();
  Collider2D* b = first[2].collider.Get();
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  GameObject* added = nullptr;
  // The order matters: changes pile up on one fan that is never begun again, and the resize needs
  // the box added earlier. Only the last change steps the world, so the others must reach the fan
  // without a step.
  const Change changes[] = {
      {"a collider switched off", [&] { a->set_enabled(false); }},
      {"an object made inactive", [&] { b->gameObject()->SetActive(false); }},
      {"a collider destroyed", [&] { engine::Destroy(first[0].collider.Get()); }},
      {"a new box in the way",
       [&] {
         added = Box("new", {6, 0.1f}, {0.4f, 0.4f});
       }},
      {"a body put somewhere else",
       [&] {
         for (Rigidbody2D* r : FindObjectsOfType<Rigidbody2D>())
           if (r->gameObject() != added) r->set_position(r->position() + Vector2{0.3f, 0.7f});
       }},
      {"the new box resized",
       [&] {
         // The box now covers y from -1.4 to 1.6. At x = 6 the rays spread only about 1.06 either
         // side, so all of them meet it.
         added->GetComponent<BoxCollider2D>()->set_size({2, 3});
       }},
      {"a step of the world", [&] { Steps(1); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    for (int k = 0; k <= 20; ++k) ExpectSame(fan, -10 + static_cast<float>(k), 29, LayerMask::kAll);
    ExpectSameAtOrigin(fan);
  }
}

TEST_F(RayFanTest, AClosedOrUnopenableFanCastsThroughTheWorld) {
  RayFan fan;
  fan.Begin({0, 0}, {0, -8}, {30, 8});
  fan.End();
  EXPECT_FALSE(fan.open());
  ExpectSame(fan, 2, 29, LayerMask::kAll);
  // An origin that is not a number leaves the fan closed, and a cast from there finds nothing.
  fan.Begin({std::nanf(""), 0}, {0, -8}, {30, 8});
  EXPECT_FALSE(fan.open());
  std::vector<RaycastHit2D> out;
  fan.Cast({1, 0}, 29, LayerMask::kAll, out);
  EXPECT_TRUE(out.empty());
  fan.Begin({0, 0}, {0, -8}, {30, 8});
  // Here the fan itself is open, so it is the ray's own direction, and then its length, that must
  // be turned down.
  fan.Cast({std::nanf(""), 0}, 29, LayerMask::kAll, out);
  EXPECT_TRUE(out.empty());
  fan.Cast({1, 0}, std::nanf(""), LayerMask::kAll, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace physicstest
