// The concrete joints: hinge, fixed, distance, spring, slider, wheel and friction.
#pragma once

#include "platform/physics/joint_2d.h"

namespace engine {

// Rotates around the anchor. The joint angle is the connected body's rotation relative to the own
// body's (reference 0, whole turns chosen so the starting angle lies in the limits when it can).
// Limits may span more than a turn (for example -350..530).
class HingeJoint2D : public AnchoredJoint2D {
  ENGINE_COMPONENT(HingeJoint2D)
 public:
  bool useLimits() const { return useLimits_; }
  void set_useLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void set_limits(JointAngleLimits2D l);
  bool useMotor() const { return useMotor_; }
  void set_useMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void set_motor(JointMotor2D m);
  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second
  float GetMotorTorque(float dt) const;

 protected:
  b2Joint* Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) override;

 private:
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
  float referenceTurns_ = 0;  // radians, a whole number of turns
};

// Holds both bodies in their relative pose; frequency 0 makes it rigid.
class FixedJoint2D : public AnchoredJoint2D {
  ENGINE_COMPONENT(FixedJoint2D)
 public:
  float dampingRatio() const { return dampingRatio_; }
  void set_dampingRatio(float d);
  float frequency() const { return frequency_; }
  void set_frequency(float f);

 protected:
  b2Joint* Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) override;

 private:
  float dampingRatio_ = 0;
  float frequency_ = 0;
};

// Keeps the anchors at a distance (at most that distance with maxDistanceOnly).
class DistanceJoint2D : public AnchoredJoint2D {
  ENGINE_COMPONENT(DistanceJoint2D)
 public:
  float distance() const { return distance_; }
  void set_distance(float d);
  bool autoConfigureDistance() const { return autoDistance_; }
  void set_autoConfigureDistance(bool on) { autoDistance_ = on; }
  bool maxDistanceOnly() const { return maxOnly_; }
  void set_maxDistanceOnly(bool on);

 protected:
  b2Joint* Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) override;

 private:
  float distance_ = 1;
  bool autoDistance_ = true;
  bool maxOnly_ = false;
};

// A spring between the anchors.
class SpringJoint2D : public AnchoredJoint2D {
  ENGINE_COMPONENT(SpringJoint2D)
 public:
  float distance() const { return distance_; }
  void set_distance(float d);
  bool autoConfigureDistance() const { return autoDistance_; }
  void set_autoConfigureDistance(bool on) { autoDistance_ = on; }
  float dampingRatio() const { return dampingRatio_; }
  void set_dampingRatio(float d);
  float frequency() const { return frequency_; }
  void set_frequency(float f);

 protected:
  b2Joint* Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) override;

 private:
  float distance_ = 1;
  bool autoDistance_ = true;
  float dampingRatio_ = 0;
  float frequency_ = 1;
};

// Slides along an axis (angle in degrees in the own body's frame).
class SliderJoint2D : public AnchoredJoint2D {
  ENGINE_COMPONENT(SliderJoint2D)
 public:
  float angle() const { return angle_; }
  void set_angle(float degrees);
  bool useLimits() const { return useLimits_; }
  void set_useLimits(bool on);
  JointTranslationLimits2D limits() const { return limits_; }
  void set_limits(JointTranslationLimits2D l);
  bool useMotor() const { return useMotor_; }
  void set_useMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void set_motor(JointMotor2D m);
  float jointTranslation() const;

 protected:
  b2Joint* Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) override;

 private:
  float angle_ = 0;
  bool useLimits_ = false;
  JointTranslationLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

// A wheel on a suspension axis with an optional drive motor.
class WheelJoint2D : public AnchoredJoint2D {
  ENGINE_COMPONENT(WheelJoint2D)
 public:
  JointSuspension2D suspension() const { return suspension_; }
  void set_suspension(JointSuspension2D s);
  bool useMotor() const { return useMotor_; }
  void set_useMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void set_motor(JointMotor2D m);

 protected:
  b2Joint* Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) override;

 private:
  JointSuspension2D suspension_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

// Slows relative motion down (top-down friction).
class FrictionJoint2D : public AnchoredJoint2D {
  ENGINE_COMPONENT(FrictionJoint2D)
 public:
  float maxForce() const { return maxForce_; }
  void set_maxForce(float f);
  float maxTorque() const { return maxTorque_; }
  void set_maxTorque(float t);

 protected:
  b2Joint* Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) override;

 private:
  float maxForce_ = 1;
  float maxTorque_ = 1;
};

}  // namespace engine
