// Inside the physics layer only: what the world's queries and the fan of rays keep of Box2D's
// reports. A box query lists fixtures; a ray keeps live colliders of the mask only, one hit per
// collider (its nearest piece), the colliders that contain the ray's origin at distance 0 (Box2D's
// ray skips them), and the hits ordered nearest first.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace engine {

class Collider2D;

// Box2D's box query into a list of fixtures (a fixture of several children once per child box).
class AabbCollect : public b2QueryCallback {
 public:
  explicit AabbCollect(std::vector<b2Fixture*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    out_.push_back(f);
    return true;
  }

 private:
  std::vector<b2Fixture*>& out_;
};

// A collider the queries see: not destroyed, enabled on an active object, on one of the mask's layers.
bool AcceptsQuery(const Collider2D* c, uint32_t mask);

// What a query keeps from ray to ray, so that a ray allocates nothing once it has grown.
struct RayHitScratch {
  struct Raw {
    Collider2D* collider;
    b2Vec2 point, normal;
    float fraction;
  };
  std::vector<Raw> raw;  // the hits as reported, plain values until they are ordered
  struct Key {
    float fraction;
    uint32_t index;
  };
  std::vector<Key> order;
};

class RayHitCollector {
 public:
  RayHitCollector(uint32_t mask, RayHitScratch& scratch);
  // Box2D's report of one piece at `fraction` of the ray; false when the collider is not one the query takes.
  bool Report(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction);
  // The same for a piece whose collider the caller already knows.
  bool Report(Collider2D* c, const b2Vec2& point, const b2Vec2& normal, float fraction);
  // Adds the colliders containing the origin (accepted ones, at distance 0) and writes the hits
  // into `out` nearest first (equal ones as reported), with their distances along a ray of `length`.
  void Finish(const std::vector<Collider2D*>& containing, Vector2 origin, Vector2 dir, float length,
              std::vector<RaycastHit2D>& out);

 private:
  uint32_t mask_;
  RayHitScratch& scratch_;
};

}  // namespace engine
