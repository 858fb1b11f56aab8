// The muscles of a fallen body. MuscleJointLimits holds a hinge almost rigid at the angle it had
// when the body fell and gives its limits back later (once the body lies, the joints loosen).
// MuscleTimeReflex makes a limb twitch for a few seconds after death: a short torque of random
// sign each time another time step is crossed.
#pragma once

#include "platform/core/ref.h"
#include "platform/physics/joint_2d.h"

namespace engine {
class HingeJoint2D;
class Joint2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class MuscleJointLimits {
 public:
  explicit MuscleJointLimits(engine::HingeJoint2D* hingleJoint);
  // The limits found at creation come back, when the joint still exists.
  void ResetLimits();

  engine::JointAngleLimits2D limits{};
  engine::JointAngleLimits2D newLimits{};

 private:
  engine::Ref<engine::HingeJoint2D> joint_;
};

class MuscleTimeReflex {
 public:
  static constexpr int ImpulseMin = 150;
  static constexpr int ImpulseMax = 155;

  explicit MuscleTimeReflex(engine::Joint2D* joint);
  // Advances the twitching; false once it is over (time used up, joint gone or disabled).
  bool UpdateReflex(float deltaTime);
  void Destroy();

  float timeReflex = 0;
  engine::Ref<engine::Rigidbody2D> body;
  engine::Ref<engine::Joint2D> joint;
  float sizeTimeStep = 0.2f;

 private:
  int currentTimeStep_ = 0;
  bool stepped_ = false;
};

}  // namespace game
