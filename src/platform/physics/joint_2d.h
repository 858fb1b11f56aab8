// Joints between a Rigidbody2D on the joint's own object and a connected body (none = the world).
// AnchoredJoint2D is the base of every joint with an anchor pair; the game can test for it.
// Anchors: `anchor` is in the own object's local space, `connectedAnchor` in the connected
// object's local space (world space when connected to the world). With auto-configure on, the
// connected anchor is computed from the own anchor's world position when the joint is first made
// (also in a copy of an object in the world, where the copy stands when it is enabled, before game
// code can move its bodies one by one); re-connecting a live joint recomputes it from the current
// pose whatever the flag says.
//
// The connected body is a Ref, so copies of a whole tree point at the copied bodies, while joints
// to bodies outside keep pointing there. A joint whose connected body was destroyed stays broken
// (it does not fall back to the world) until it is connected again.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class b2Joint;
class b2Body;
struct b2JointDef;

namespace engine {

class Rigidbody2D;
class PhysicsWorld2D;

struct JointMotor2D {
  float motorSpeed = 0;          // degrees per second (units per second for sliders)
  float maxMotorTorque = 10000;  // torque (force for sliders)
};

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 0;
};

struct JointTranslationLimits2D {
  float min = 0;
  float max = 0;
};

struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2;
  float angle = 90;  // degrees, in the own body's frame
};

class Joint2D : public Component {
 public:
  Joint2D() = default;
  // Settings and the connected body; the copy builds its own joint.
  Joint2D(const Joint2D& o);
  ~Joint2D() override;

  void OnEnable() override;
  void OnDisable() override;

  Rigidbody2D* connectedBody() const { return connected_.Get(); }
  const Ref<Rigidbody2D>& connectedBodyRef() const { return connected_; }
  // Re-connects at run time (null = the world). The connected anchor is recomputed from the
  // current pose, so the joint keeps holding at the same world point.
  void set_connectedBody(Rigidbody2D* body);
  Rigidbody2D* attachedRigidbody() const;
  bool enableCollision() const { return enableCollision_; }
  void set_enableCollision(bool on);
  // Force and torque the joint applied in the last step.
  Vector2 reactionForce() const;
  float reactionTorque() const;
  // True while the joint holds in the simulation.
  bool IsLive() const { return joint_ != nullptr; }

  // --- physics internals ---
  void MarkDirty();
  bool dirty() const { return dirty_; }
  void Rebuild(PhysicsWorld2D& world);
  void DestroyHandle(PhysicsWorld2D& world);
  void ForgetHandle() { joint_ = nullptr; }  // Box2D took it down with a body
  b2Joint* handle() const { return joint_; }

 protected:
  // Makes the Box2D joint between own (A) and connected (B) bodies.
  virtual b2Joint* Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) = 0;
  virtual void ConnectedChanged() {}
  b2Joint* joint_ = nullptr;
  float step_dt() const;

 private:
  Ref<Rigidbody2D> connected_;
  bool connectedSet_ = false;  // a body was given: if it dies, the joint breaks
  bool enableCollision_ = false;
  bool dirty_ = false;
  Rigidbody2D* own_ = nullptr;
  Rigidbody2D* other_ = nullptr;
  friend class AnchoredJoint2D;
};

class AnchoredJoint2D : public Joint2D {
 public:
  AnchoredJoint2D() = default;
  AnchoredJoint2D(const AnchoredJoint2D& o);
  void OnEnable() override;

  Vector2 anchor() const { return anchor_; }
  void set_anchor(Vector2 a);
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void set_connectedAnchor(Vector2 a);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void set_autoConfigureConnectedAnchor(bool on);
  // The own anchor in world space, and the connected anchor in world space.
  Vector2 worldAnchor() const;
  Vector2 worldConnectedAnchor() const;

 protected:
  void ConnectedChanged() override;
  void MatchConnectedAnchor();
  // World anchors for the Box2D definition (auto-configure is applied first).
  Vector2 PrepareAnchors();

 private:
  Vector2 anchor_{};
  Vector2 connectedAnchor_{};
  bool autoConfigure_ = true;
  bool configured_ = false;     // auto-configure ran for the current connection
  bool matchOnEnable_ = false;  // a copy takes its connected anchor from the pose it was copied in
};

}  // namespace engine
