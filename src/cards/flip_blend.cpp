#include "cards/flip_blend.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadians = kPi / 180.0;
}  // namespace

float FlipBlendAngle(float fromDegrees, float toDegrees, float t) {
  const double k = std::clamp(static_cast<double>(t), 0.0, 1.0);
  // At the end of the blend the card lies exactly at its target, with no rounding left over.
  if (k >= 1) return std::fmod(std::fmod(toDegrees, 360.0f) + 360.0f, 360.0f);
  // Rotations about one axis as unit quaternions (sin of the half angle, cos of the half angle).
  double az = std::sin(fromDegrees * kRadians / 2), aw = std::cos(fromDegrees * kRadians / 2);
  double bz = std::sin(toDegrees * kRadians / 2), bw = std::cos(toDegrees * kRadians / 2);
  // The shorter way round, as the blend of two rotations takes it.
  if (az * bz + aw * bw < 0) {
    bz = -bz;
    bw = -bw;
  }
  const double z = az + (bz - az) * k, w = aw + (bw - aw) * k;
  if (std::hypot(z, w) < 1e-12) return toDegrees;
  double degrees = 2 * std::atan2(z, w) / kRadians;  // -360..360
  if (degrees < 0) degrees += 360;
  if (degrees >= 360) degrees -= 360;
  return static_cast<float>(degrees);
}

CardView CardViewAt(float degrees) {
  const double c = std::cos(degrees * kRadians);
  return {static_cast<float>(std::fabs(c)), c > 1e-6};
}

}  // namespace game
