/*
 * Holds the longer parts of the math types: signed angles, growing bounds, affine matrices and
 * stepping towards a value. Matrices act on column vectors, so in A * B the map B applies first,
 * and TRS scales, then rotates, then moves.
 */
#include "platform/core/math.h"

namespace engine {

float Vector2::SignedAngle(Vector2 a, Vector2 b) {
  float ang = std::atan2(Cross(a, b), Dot(a, b)) * mathf::kRad2Deg;
  // atan2 can give -180 when the cross product is negative zero; folding that to 180 keeps the
  // range half open.
  return ang <= -180.0f ? 180.0f : ang;
}

void Bounds::Encapsulate(Vector2 p) {
  Vector2 mn = min(), mx = max();
  mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
  mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  *this = FromMinMax(mn, mx);
}

Matrix2D Matrix2D::TRS(Vector2 t, float degrees, Vector2 s) {
  float r = degrees * mathf::kDeg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Matrix2D Matrix2D::operator*(const Matrix2D& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Matrix2D Matrix2D::Inverse() const {
  float det = Determinant();
  // A map that flattens the plane, or nearly does, has no usable inverse; the result is then the
  // identity.
  if (std::fabs(det) < 1e-12f) return {};
  float inv = 1.0f / det;
  Matrix2D m{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  return m;
}

bool Matrix2D::IsRotationScale(float eps) const {
  // Columns orthogonal: the image of the x axis is perpendicular to the image of the y axis.
  float dot = a * c + b * d;
  float la = std::sqrt(a * a + b * b), lc = std::sqrt(c * c + d * d);
  return std::fabs(dot) <= eps * std::max(1.0f, la * lc);
}

namespace mathf {
float DeltaAngle(float a, float b) {
  // From 350 to 10, -340 repeats to 20; from 10 to 350, 340 exceeds 180 and becomes -20.
  float d = Repeat(b - a, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace mathf

}  // namespace engine
