/*
 * Stands between collider geometry and Box2D, so that degenerate or non-finite input is counted in
 * dropped instead of becoming a shape. A collider calls Polygon, Circle and Segment on a ShapeSink
 * with points in its body's frame, and the sink collects the Box2D shapes. Polygon welds close
 * points, checks the hull's area and hands outlines with too many corners to SplitConvex, whose
 * pieces come back through Polygon. SplitConvex clips ears into triangles and then merges them
 * into larger convex pieces.
 */
#include "platform/physics/box2d_bridge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace engine {

void WarnNonFinite(std::string_view what, std::string_view objectName) {
  Log::Warning(std::string(what) + " on '" + std::string(objectName) + "' was refused: the value is not finite");
}

Matrix2D RigidFrame(Vector2 position, float degrees) { return Matrix2D::TRS(position, degrees, {1, 1}); }

bool NearlyEqual(const Matrix2D& a, const Matrix2D& b, float eps) {
  return std::fabs(a.a - b.a) <= eps && std::fabs(a.b - b.b) <= eps && std::fabs(a.c - b.c) <= eps &&
         std::fabs(a.d - b.d) <= eps && std::fabs(a.tx - b.tx) <= eps && std::fabs(a.ty - b.ty) <= eps;
}

namespace {

constexpr float kWeld = 0.5f * b2_linearSlop;
constexpr float kMinArea = 1e-6f;

// Twice the signed area of triangle o, a, b: positive when the path turns left, so (0,0), (1,0),
// (0,1) gives 1.
float Cross3(Vector2 o, Vector2 a, Vector2 b) { return Vector2::Cross(a - o, b - o); }

float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Vector2::Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

// Points closer than Box2D's weld distance count as one, as Box2D itself would merge them.
std::vector<Vector2> Welded(const std::vector<Vector2>& pts) {
  std::vector<Vector2> out;
  for (Vector2 p : pts) {
    bool unique = true;
    for (Vector2 q : out)
      if ((p - q).SqrMagnitude() < kWeld * kWeld) unique = false;
    if (unique) out.push_back(p);
  }
  return out;
}

// Area of the convex hull (gift wrapping; the shape Box2D will build from these points).
float HullArea(const std::vector<Vector2>& pts) {
  if (pts.size() < 3) return 0;
  std::vector<Vector2> p = pts;
  // With the points sorted by x, the first loop builds the lower chain and the second walks back
  // along the upper one, popping corners that do not turn left. k is the stack height.
  std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vector2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross3(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // t keeps this pass from popping the finished lower chain.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross3(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The walk ends on the point it began with, so the last entry goes.
  h.resize(k > 0 ? k - 1 : 0);
  return std::fabs(SignedArea(h));
}

// Expects a, b, c counter-clockwise; a point on the border counts as inside and so blocks an ear.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross3(a, b, p) >= 0 && Cross3(b, c, p) >= 0 && Cross3(c, a, p) >= 0;
}

// The small negative limit lets nearly straight corners pass despite rounding.
bool IsConvexCcw(const std::vector<Vector2>& p) {
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if (Cross3(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
  return true;
}

}  // namespace

void ShapeSink::Polygon(const std::vector<Vector2>& pts, float radius) {
  for (Vector2 p : pts)
    if (!p.IsFinite()) {
      ++dropped;
      return;
    }
  std::vector<Vector2> w = Welded(pts);
  if (w.size() < 3 || HullArea(w) < kMinArea || !std::isfinite(radius)) {
    ++dropped;
    return;
  }
  // A piece has at most b2_maxPolygonVertices corners, so the recursion goes one level deep.
  if (w.size() > b2_maxPolygonVertices) {
    std::vector<std::vector<Vector2>> pieces;
    if (!SplitConvex(w, b2_maxPolygonVertices, pieces)) {
      ++dropped;
      return;
    }
    for (auto& piece : pieces) Polygon(piece, radius);
    return;
  }
  std::vector<b2Vec2> v;
  for (Vector2 p : w) v.push_back(ToB2(p));
  b2PolygonShape s;
  s.Set(v.data(), static_cast<int32>(v.size()));
  s.m_radius = b2_polygonRadius + std::max(0.0f, radius);
  polygons.push_back(s);
}

void ShapeSink::Circle(Vector2 center, float radius) {
  if (!center.IsFinite() || !std::isfinite(radius) || radius <= 0) {
    ++dropped;
    return;
  }
  b2CircleShape s;
  s.m_p = ToB2(center);
  s.m_radius = radius;
  circles.push_back(s);
}

void ShapeSink::Segment(Vector2 a, Vector2 b, float radius) {
  if (!a.IsFinite() || !b.IsFinite() || !std::isfinite(radius) || (a - b).SqrMagnitude() < kWeld * kWeld) {
    ++dropped;
    return;
  }
  if (radius <= 0) {
    b2EdgeShape e;
    e.SetTwoSided(ToB2(a), ToB2(b));
    edges.push_back(e);
    return;
  }
  Vector2 d = (b - a).Normalized();
  Vector2 n{-d.y * radius, d.x * radius};
  // For a (0,0), b (2,0) and radius 0.5, n is (0,0.5) and the bar's box runs from (0,-0.5) to
  // (2,0.5); the circles round its ends.
  Polygon({a - n, b - n, b + n, a + n});
  Circle(a, radius);
  Circle(b, radius);
}

// pieces is emptied first and is still empty on a false return, since pieces are added only once
// the whole split has worked.
bool SplitConvex(const std::vector<Vector2>& outline, int maxCorners, std::vector<std::vector<Vector2>>& pieces) {
  pieces.clear();
  // Drop repeated and collinear corners.
  std::vector<Vector2> p;
  for (Vector2 v : outline) {
    if (!v.IsFinite()) return false;
    if (p.empty() || (v - p.back()).SqrMagnitude() >= kWeld * kWeld) p.push_back(v);
  }
  while (p.size() > 1 && (p.front() - p.back()).SqrMagnitude() < kWeld * kWeld) p.pop_back();
  // Removing a corner can make its neighbours collinear in turn, so passes repeat until one
  // removes nothing.
  for (bool changed = true; changed && p.size() >= 3;) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      size_t n = p.size();
      if (std::fabs(Cross3(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) < 1e-9f) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
  if (p.size() < 3) return false;
  float area = SignedArea(p);
  if (std::fabs(area) < kMinArea) return false;
  // The ear and convexity tests below assume counter-clockwise order.
  if (area < 0) std::reverse(p.begin(), p.end());

  if (static_cast<int>(p.size()) <= maxCorners && IsConvexCcw(p)) {
    pieces.push_back(p);
    return true;
  }
  // Ear clipping into triangles of corner indices.
  std::vector<size_t> idx(p.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  std::vector<std::vector<size_t>> polys;
  size_t guard = 0;
  while (idx.size() > 3) {
    if (++guard > p.size() * p.size() + 8) return false;  // self-intersecting outline
    bool clipped = false;
    for (size_t i = 0, n = idx.size(); i < n; ++i) {
      size_t ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
      if (Cross3(p[ia], p[ib], p[ic]) <= 1e-9f) continue;
      bool ear = true;
      for (size_t k : idx)
        if (k != ia && k != ib && k != ic && InTriangle(p[k], p[ia], p[ib], p[ic])) {
          ear = false;
          break;
        }
      if (!ear) continue;
      polys.push_back({ia, ib, ic});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // Every simple polygon has an ear, so finding none means the outline crosses itself or is too
    // thin for the tolerances.
    if (!clipped) return false;
  }
  polys.push_back(idx);
  // Merge neighbours across shared diagonals while the result stays convex and small enough.
  auto corners = [&](const std::vector<size_t>& poly) {
    std::vector<Vector2> out;
    for (size_t k : poly) out.push_back(p[k]);
    return out;
  };
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < polys.size() && !merged; ++i)
      for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
        auto& P = polys[i];
        auto& Q = polys[j];
        // The two corners of the shared edge count once after a merge: two triangles give 3 + 3 -
        // 2 = 4.
        if (static_cast<int>(P.size() + Q.size()) - 2 > maxCorners) continue;
        for (size_t a = 0; a < P.size() && !merged; ++a) {
          size_t u = P[a], v = P[(a + 1) % P.size()];
          for (size_t b = 0; b < Q.size(); ++b) {
            // Both pieces run counter-clockwise, so they walk a shared edge in opposite
            // directions.
            if (Q[b] != v || Q[(b + 1) % Q.size()] != u) continue;
            // P walked from v round to u, then Q's corners strictly between u and v.
            std::vector<size_t> m;
            // Example: P {0,1,2} and Q {0,2,3} share the edge 2-0, so m starts as 0, 1, 2 and
            // gains 3 from Q.
            for (size_t k = 0; k < P.size(); ++k) m.push_back(P[(a + 1 + k) % P.size()]);
            for (size_t k = 2; k < Q.size(); ++k) m.push_back(Q[(b + k) % Q.size()]);
            if (!IsConvexCcw(corners(m))) break;
            P = m;
            polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
            merged = true;
            break;
          }
        }
      }
  }
  for (auto& poly : polys) pieces.push_back(corners(poly));
  return true;
}

}  // namespace engine
