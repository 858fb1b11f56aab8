/*
 * Moves the controller's object towards its target and shakes the camera transform locally, so the
 * two motions do not disturb each other. Start records the rest position that every shake is
 * measured from. Shake only stores a duration and an intensity; FixedUpdate spends them.
 */
#include "sword/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "sword/math_utils.h"

namespace game {

void CameraController::Awake() {
  if (Instance && Instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void CameraController::Start() {
  if (!camera)
    if (engine::Camera* main = engine::Camera::main()) camera = main->transform();
  if (engine::Transform* c = camera.Get()) origin_Pos = c->localPosition();
}

engine::Vector3 CameraController::CalculateFollowPos(float t) const {
  const engine::Transform* target = follow_Target.Get();
  const engine::Vector3 from = transform()->position();
  if (!target) return from;
  const engine::Vector2 ahead = target->right() * lookAhead;
  const engine::Vector3 goal = target->position() + engine::Vector3{ahead.x, ahead.y, 0};
  // Keeps the controller's own z, and the wide z limits below leave it unclamped.
  const engine::Vector3 to{goal.x, goal.y, from.z};
  const engine::Vector3 at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z};
  // The offset shifts only the lower limits: with minBounds.y at 0, the default offset allows y
  // down to -1.
  const engine::Vector3 lo{minBounds.x + minBounds_Offset.x, minBounds.y + minBounds_Offset.y, -1e9f};
  const engine::Vector3 hi{maxBounds.x, maxBounds.y, 1e9f};
  return MathUtils::ClampVector(at, lo, hi);
}

void CameraController::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  if (follow_Target) {
    const float goal = std::clamp(lookAhead_Offset, -max_LookAhead, max_LookAhead);
    // Covers a share of the remaining distance per step: at dt 0.02 and rate 3, it goes from 0 to
    // 0.3 for a goal of 5. The cap at 1 prevents overshooting on a long step.
    lookAhead += (goal - lookAhead) * std::min(1.0f, dt * lookAhead_LerpRate);
    transform()->SetPosition(CalculateFollowPos(std::min(1.0f, dt * follow_Rate)));
  }
  engine::Transform* cam = camera.Get();
  if (!cam) return;
  if (shake_Duration > 0) {
    shake_Duration -= dt;
    if (shake_Duration <= 0) {
      shake_Duration = 0;
      shake_Intensity += (0 - shake_Intensity) * std::min(1.0f, dt * shake_Decay);
    }
    if (shake_Intensity > 0.1f) {
      // A point inside the circle of the intensity's radius.
      engine::Random& r = engine::Random::Current();
      const float angle = r.Range(0.0f, 6.2831853f);
      // The square root spreads the points evenly over the circle's area; without it they would
      // crowd around the centre.
      const float radius = shake_Intensity * std::sqrt(r.value());
      cam->SetLocalPosition(
          {origin_Pos.x + std::cos(angle) * radius, origin_Pos.y + std::sin(angle) * radius, origin_Pos.z});
      return;
    }
  }
  cam->SetLocalPosition(origin_Pos);
}

void CameraController::Shake(float duration, float intensity, bool forceIntensity) {
  if (!camera_Shake) return;
  // Overlapping requests keep the longer time: 0.3 left and 0.5 asked gives 0.5. Forcing replaces
  // the intensity only.
  shake_Duration = std::max(shake_Duration, duration);
  shake_Intensity = forceIntensity ? intensity : std::max(shake_Intensity, intensity);
}

}  // namespace game
