/*
 * Splits a simple polygon into convex pieces, clips each piece against both sides of an infinite
 * line and gathers the results into left and right lists. CutPolygon checks its input and does the
 * work; CutCollider feeds it a collider's outline, with the line brought into the same local
 * space. Bad values give an empty result and a warning, while a collider without a transform or
 * area gives an empty one silently.
 */
#include "platform/physics/polygon_cut.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/box2d_bridge.h"
#include "platform/physics/collider_2d.h"

namespace engine::geometry {

namespace {

constexpr float kSamePoint = 1e-5f;

// The part of a convex counter-clockwise polygon on one side of the line (+1 left, -1 right).
Polygon ClipConvex(const Polygon& p, Vector2 a, Vector2 b, float sign) {
  Polygon out;
  const Vector2 d = b - a;
  // Cross product of the line's direction and the way from a to v, flipped by sign: positive on
  // the kept side, 0 on the line.
  auto side = [&](Vector2 v) { return sign * (d.x * (v.y - a.y) - d.y * (v.x - a.x)); };
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2 cur = p[i], next = p[(i + 1) % p.size()];
    const float sc = side(cur), sn = side(next);
    if (sc >= 0) out.push_back(cur);
    // A corner exactly on the line is kept above and makes no crossing here, so it is not added
    // twice. With sc = 3 and sn = -1 the new corner lies 3/4 of the way to next.
    if ((sc > 0 && sn < 0) || (sc < 0 && sn > 0)) out.push_back(cur + (next - cur) * (sc / (sc - sn)));
  }
  return out;
}

PolygonCut Refuse(const char* why) {
  Log::Warning(std::string("CutPolygon: ") + why + "; nothing is cut");
  return {};
}

}  // namespace

PolygonCut CutPolygon(std::span<const Vector2> polygon, Vector2 a, Vector2 b) {
  if (!a.IsFinite() || !b.IsFinite() ||
      !std::all_of(polygon.begin(), polygon.end(), [](Vector2 v) { return v.IsFinite(); }))
    return Refuse("a value is not finite");
  if ((b - a).Magnitude() <= kSamePoint) return Refuse("the line needs two distinct points");
  std::vector<Polygon> pieces;
  if (!SplitConvex(Polygon(polygon.begin(), polygon.end()), kMaxPieceVertices, pieces))
    return Refuse("the polygon has no area or crosses itself");
  PolygonCut result;
  for (const Polygon& piece : pieces)
    for (float sign : {1.0f, -1.0f}) {
      // A clipped piece gains at most one corner; splitting again keeps every piece within the limit
      // and drops slivers along the line.
      std::vector<Polygon> parts;
      if (!SplitConvex(ClipConvex(piece, a, b, sign), kMaxPieceVertices, parts)) continue;
      auto& side = sign > 0 ? result.left : result.right;
      side.insert(side.end(), parts.begin(), parts.end());
    }
  result.cut = !result.left.empty() && !result.right.empty();
  return result;
}

PolygonCut CutCollider(const Collider2D& collider, Vector2 worldA, Vector2 worldB) {
  const Transform* t = collider.transform();
  if (!t) return {};
  const std::vector<Vector2> outline = collider.Outline();
  if (outline.size() < 3) return {};
  return CutPolygon(outline, t->InverseTransformPoint(worldA), t->InverseTransformPoint(worldB));
}

}  // namespace engine::geometry
