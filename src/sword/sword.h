// Sword: the blade on its motor-driven hinge. The motor turns the blade at a speed in degrees per
// second with half that many units of torque; the blade's contacts light its sparks, count as
// "touching" for a quarter second after the last one (which is what lets the character walk in
// the air) and ring the hit sound at most once per contact run.
//
// Growth rebuilds the blade's collider at the new length and only then sets the body's mass and
// centre: the physics rebuild of a shape resets both, so setting them first would be lost. The
// mass is always the body's starting mass plus 0.25 per step past length 1, however often the
// sword is reset.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody_2d.h"

// After the body: the joints read its type.
#include "platform/physics/joints.h"
#include "platform/physics/physics_types.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace engine {
class GameObject;
}

namespace game {

class Sword : public engine::Component, public engine::ICollision2DListener {
  ENGINE_COMPONENT(Sword)
 public:
  static constexpr float kMassPerStep = 0.25f;
  static constexpr float kScalePerStep = 1.1f;

  std::vector<engine::Ref<engine::Sprite>> sword_Sprites;
  engine::Ref<engine::HingeJoint2D> sword_Joint;
  engine::Ref<engine::SpriteRenderer> sword_Renderer;
  engine::Ref<engine::Transform> sword_Collider;
  engine::Ref<engine::Transform> sword_End;
  engine::Ref<engine::GameObject> sword_Particle;
  int length = 1;
  bool isHit = false;
  float hitSFXDelay = 0.25f;
  float hitSFXTimer = 0;

  bool isLastForm() const { return length >= static_cast<int>(sword_Sprites.size()); }
  // The collider's vertical scale at a length.
  static float ScaleFor(int length) { return static_cast<float>(length - 1) * kScalePerStep + 1; }
  // The blade picture's height above the hinge at a length.
  static float BladeOffsetFor(int length) { return length <= 1 ? 0 : static_cast<float>(length - 1) * 0.25f + 0.5f; }
  // The body's mass at a length, from its starting mass.
  float MassFor(int len) const { return baseMass_ + kMassPerStep * static_cast<float>(len - 1); }
  float baseMass() const { return baseMass_; }

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;

  void Reset(bool newGame);
  void Grow();
  void UpdateSwordState();
  // 0 switches the motor off; any other speed drives it with |speed| * 0.5 of torque.
  void SetMotorSpeed(float speed);
  // Straight up from the hands again.
  void ResetRotation();

 private:
  engine::Rigidbody2D* Body() const;
  void CaptureBaseMass();
  void ApplyForm();
  void ShowSparks(const engine::Collision2D& collision);
  float baseMass_ = 1;
  bool baseCaptured_ = false;
};

}  // namespace game
