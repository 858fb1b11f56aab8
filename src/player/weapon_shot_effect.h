// WeaponShotEffect: a muzzle effect under the weapon (flash, smoke puff, sparks). Each shot shows it
// at its rest place, sends it flying for a moment in a random direction of its cone, plays one of
// its flip-book sequences and hides it when the sequence ends; the next effect of a chain follows.
#pragma once

#include "animation/animator_sprite.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class WeaponShotEffect : public engine::Component {
  ENGINE_COMPONENT(WeaponShotEffect)
 public:
  bool randomRotate = false;
  bool flipX = false, flipY = false;
  float direction = 0;       // degrees, relative to the parent
  float directionRange = 0;  // +- degrees
  float speedMin = 0, speedMax = 0;
  engine::Ref<WeaponShotEffect> nextEffectShot;

  void Awake() override;
  void Update() override;
  // Fires this effect and every effect down the chain.
  void OnShot();
  engine::Vector2 currentSpeed() const { return currentSpeed_; }

 private:
  void ShotOne();
  engine::Ref<AnimatorSprite> animator_;
  engine::Vector3 startPosition_{};
  engine::Vector2 currentSpeed_{};
  bool prepared_ = false;
};

}  // namespace game
