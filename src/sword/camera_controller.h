// CameraController: the sword mode's follow camera. The controller's own object follows its target
// each physics step, a little ahead along the target's facing, inside the bounds; the camera on it
// rests at its starting local position and shakes around it for a while when asked. A second
// controller destroys itself.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace game {

class CameraController : public engine::Component {
  ENGINE_COMPONENT(CameraController)
 public:
  static inline engine::Ref<CameraController> Instance;

  engine::Ref<engine::Transform> camera;
  engine::Ref<engine::Transform> follow_Target;
  float follow_Rate = 3;
  float lookAhead_Offset = 0;
  float max_LookAhead = 5;
  float lookAhead_LerpRate = 3;
  bool camera_Shake = true;
  float shake_Decay = 1;
  float shake_Duration = 0;
  float shake_Intensity = 0;
  engine::Vector3 minBounds{};
  engine::Vector3 maxBounds{};
  engine::Vector3 minBounds_Offset{0, -1, 0};
  engine::Vector3 origin_Pos{};
  float lookAhead = 0;

  static constexpr float kShakeDuration = 0.5f;
  static constexpr float kShakeIntensity = 0.2f;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void Shake(float duration = kShakeDuration, float intensity = kShakeIntensity, bool forceIntensity = false);
  engine::Vector3 CalculateFollowPos(float t) const;

  static void ResetStatics() { Instance = nullptr; }
};

}  // namespace game
