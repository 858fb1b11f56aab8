// CloudBlood: a puff of blood that flies off a wound and vanishes when its (non-looping) animation
// ends. Pellets of one shot that strike together shift their clouds so they do not stack.
#pragma once

#include "animation/animator_sprite.h"
#include "damage/blood_base.h"

namespace game {

class CloudBlood : public BloodBase {
  ENGINE_COMPONENT(CloudBlood)
 public:
  static constexpr float maxDist = 0.75f;
  static inline int lastIdShot = -1;
  static inline engine::Vector3 lastPosition{};

  bool randomRotate = false;
  float direction = 90, directionRange = 30;
  bool localAngle = false;
  float speed = 0.5f, maxSpeed = 0.5f;
  engine::Vector2 gravity{};

  void OnEffectHitBullet(const BloodHit& hit) override;
  engine::Vector2 currentSpeed() const { return currentSpeed_; }

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<AnimatorSprite> animator_;
  int startSpeedAnimation_ = 30;
  engine::Vector3 startPosition_{};
  engine::Vector2 currentSpeed_{};
};

}  // namespace game
