// Inside the physics layer only: conversions between engine values and Box2D, the shape sink
// colliders describe themselves into, and the checks every value passes before Box2D sees it.
#pragma once

#include <box2d/box2d.h>

#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(Vector2 v) { return v.IsFinite(); }
// Logs the refusal of a non-finite value handed to the physics layer.
void WarnNonFinite(std::string_view what, std::string_view objectName);

inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
inline Rigidbody2D* BodyOf(b2Body* b) { return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer); }
inline Joint2D* JointOf(b2Joint* j) { return reinterpret_cast<Joint2D*>(j->GetUserData().pointer); }

// The rigid frame of a transform (world position and rotation, no scale) as a matrix.
Matrix2D RigidFrame(Vector2 position, float degrees);
bool NearlyEqual(const Matrix2D& a, const Matrix2D& b, float eps = 1e-5f);

// Collects the Box2D shapes of one collider, already in its body's frame. Degenerate pieces
// (too small, collinear, non-finite) are dropped instead of reaching Box2D, which would replace
// them by a unit box.
class ShapeSink {
 public:
  // A convex polygon of at most 8 corners, in either winding.
  void Polygon(const std::vector<Vector2>& pts, float radius = 0);
  void Circle(Vector2 center, float radius);
  // A two-sided segment; with a radius, a rounded bar.
  void Segment(Vector2 a, Vector2 b, float radius = 0);
  std::vector<b2PolygonShape> polygons;
  std::vector<b2CircleShape> circles;
  std::vector<b2EdgeShape> edges;
  int dropped = 0;
};

// Splits a simple polygon (either winding) into convex pieces of at most maxCorners corners.
// Returns false when the outline is degenerate or self-intersecting beyond repair.
bool SplitConvex(const std::vector<Vector2>& outline, int maxCorners, std::vector<std::vector<Vector2>>& pieces);

}  // namespace engine
