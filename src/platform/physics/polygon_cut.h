// Cutting shapes in two along a line, for severed limbs and broken boards: a simple polygon (either
// winding, no self-crossings) is split by the infinite line through two points into convex pieces
// of at most kMaxPieceVertices corners each, the most one Box2D polygon takes, so every piece can
// become a PolygonCollider2D or a body of its own. Pieces come back counter-clockwise. A collider
// is cut through its outline (Collider2D::Outline), with the line given in world space and the
// pieces in the collider's local space, ready for a PolygonCollider2D on the same transform.
#pragma once

#include <span>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class Collider2D;

namespace geometry {

constexpr int kMaxPieceVertices = 8;

using Polygon = std::vector<Vector2>;

struct PolygonCut {
  // True when the line crosses the shape: both sides hold pieces. A line that misses (or only
  // touches) leaves the whole shape, as convex pieces, on the side it lies on.
  bool cut = false;
  std::vector<Polygon> left;   // pieces on the left of a -> b
  std::vector<Polygon> right;  // pieces on the right
};

// Empty, with a warning, when a value is not finite, the polygon is degenerate or crosses itself,
// or a and b are the same point.
PolygonCut CutPolygon(std::span<const Vector2> polygon, Vector2 a, Vector2 b);
// The collider's outline cut by the world-space line through a and b; empty for shapes without area
// (edges) and colliders without a transform.
PolygonCut CutCollider(const Collider2D& collider, Vector2 worldA, Vector2 worldB);

}  // namespace geometry
}  // namespace engine
