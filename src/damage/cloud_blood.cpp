/*
 * Shows a puff at a bullet hit that drifts under gravity until its animation ends.
 * OnEffectHitBullet sets the rotation, velocity and position and restarts the animation; Update
 * moves the cloud, then returns it to its starting place and hides it.
 */
#include "damage/cloud_blood.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {

void CloudBlood::Awake() {
  animator_ = gameObject()->GetComponent<AnimatorSprite>();
  if (AnimatorSprite* a = animator_.Get()) startSpeedAnimation_ = a->speed;
  startPosition_ = transform()->localPosition();
}

void CloudBlood::OnEffectHitBullet(const BloodHit& hit) {
  const float r = engine::Random::Value();
  float angle = (direction + engine::Random::RangeFloat(-directionRange, directionRange)) * engine::mathf::kDeg2Rad;
  if (localAngle && transform()->parent()) angle += transform()->parent()->eulerZ() * engine::mathf::kDeg2Rad;
  engine::Transform* t = transform();
  // The sprite's rotation is separate from the direction of flight. Without randomRotate it points
  // into the surface: a normal of (0, 1) gives -90 degrees.
  t->SetLocalEulerZ(randomRotate ? static_cast<float>(engine::Random::RangeInt(0, 360))
                                 : std::atan2(-hit.normal.y, -hit.normal.x) * engine::mathf::kRad2Deg);
  currentSpeed_ = engine::Vector2{std::cos(angle), std::sin(angle)} * (speed + r * maxSpeed);
  t->SetPosition({hit.point.x, hit.point.y, t->position().z});
  if (AnimatorSprite* a = animator_.Get()) {
    a->set_enabled(true);
    a->SwitchRandomAnimation();
    a->GotoAndPlay(1);
    a->speed = engine::Random::RangeInt(startSpeedAnimation_ - 10, startSpeedAnimation_);
  }
  // Pellets of one shot share the number, so a hit repeating the last one is shifted to keep the
  // clouds from covering each other.
  if (hit.idShot == lastIdShot) {
    lastPosition = {hit.point.x, hit.point.y, t->position().z};
    // Gives a value from -maxDist up to about 0 in steps of 0.005: a maxDist of 0.3 and a random
    // 0.51 give 30 / 200 - 0.3 = -0.15.
    const float down = std::floor(engine::Random::Value() * maxDist * 200.0f) / 200.0f - maxDist;
    // The shift is along the cloud's own (turned, unscaled) axes.
    const float z = t->eulerZ() * engine::mathf::kDeg2Rad, c = std::cos(z), sn = std::sin(z);
    // Uses the rotation set above. At 90 degrees, a down of -0.15 gives a shift of (0.15, 0.375).
    const engine::Vector2 shift{0.375f * c - down * sn, 0.375f * sn + down * c};
    const engine::Vector3 p = t->position();
    t->SetPosition({p.x + shift.x, p.y + shift.y, p.z});
  }
  lastIdShot = hit.idShot;
}

void CloudBlood::Update() {
  const float dt = engine::Time::deltaTime() * engine::Time::timeScale();
  currentSpeed_ += gravity * dt;
  engine::Transform* t = transform();
  const engine::Vector3 p = t->position();
  t->SetPosition({p.x + currentSpeed_.x * dt, p.y + currentSpeed_.y * dt, p.z});
  AnimatorSprite* a = animator_.Get();
  // Without an animator nothing marks the end, so the cloud hides on its first update.
  if (!a || !a->isPlaying()) {
    t->SetLocalPosition(startPosition_);
    gameObject()->SetActive(false);
  }
}

}  // namespace game
