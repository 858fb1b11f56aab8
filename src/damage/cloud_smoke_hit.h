// CloudSmokeHit: smoke or dust that keeps rising from a struck spot for `timeLive` seconds. After a
// short delay it plays its puff from the spot, drifting and fading from colorStart to colorFade;
// each time the puff reaches its last frame it starts again at the spot (which follows the struck
// body), slower as its life runs out. A newer hit close by on the same body replaces it; a body
// destroyed meanwhile ends it.
#pragma once

#include <vector>

#include "animation/animator_sprite.h"
#include "damage/blood_base.h"
#include "platform/core/routine.h"

namespace game {

class CloudSmokeHit : public BloodBase {
  ENGINE_COMPONENT(CloudSmokeHit)
 public:
  // Every cloud under the effects parent, gathered at the first hit.
  static inline std::vector<engine::Ref<CloudSmokeHit>> list;

  bool randomRotate = false;
  float direction = 0, directionRange = 0;
  float speed = 0, maxSpeed = 0;
  float distanceFade = 2;
  engine::Color colorStart = engine::Color::White(), colorFade = engine::Color::White();
  float timeLive = 5;
  float minRadius = 0.25f;
  engine::Ref<engine::Transform> body;
  engine::Vector3 localPositionHit{};

  void OnEffectHitBullet(const BloodHit& hit) override;
  void Reset(engine::Vector2 globalPosition);
  void Disable();

  float currentTimerLive() const { return currentTimerLive_; }
  int restarts() const { return restarts_; }

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override { list.clear(); }

 private:
  engine::Routine ResetWithDelay(engine::Vector2 globalPosition);
  engine::Vector2 SpotOnBody() const;
  engine::Ref<AnimatorSprite> animator_;
  float delayStart_ = 0.5f;
  float currentTimerLive_ = 0;
  engine::Vector2 currentSpeed_{};
  bool running_ = false;
  int restarts_ = 0;
};

}  // namespace game
