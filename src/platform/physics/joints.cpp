/*
 * Builds one Box2D joint per component from its kept settings and applies later changes to it.
 * Each Create resolves the anchors first, expresses them in both bodies' frames, fills a Box2D
 * definition and lets the world make the joint. Setters store the value first, then take one of
 * two paths: motor settings and hinge limits go straight to the live joint, while settings read
 * only in Create mark the joint dirty. The stored fields hold what a joint is made from, so
 * setters also work while no joint exists.
 */
#include "platform/physics/joints.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/box2d_bridge.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {

namespace {
// A world point in a body's frame, taken from the body's transform (where the body is about to be
// even when code moved it since the last step).
b2Vec2 LocalOn(b2Body* b, Vector2 world) {
  // The frame has only position and Z rotation, no scale, so local anchors stay in world units.
  // With the body at (2, 0) turned 90 degrees, world point (2, 1) becomes (1, 0). A body without a
  // Rigidbody2D uses Box2D's own transform.
  if (Rigidbody2D* rb = BodyOf(b)) {
    Transform* t = rb->transform();
    return ToB2(RigidFrame(t->position(), t->eulerZ()).Inverse().MultiplyPoint(world));
  }
  return b->GetLocalPoint(ToB2(world));
}

// Strengths, lengths and rates handed to Box2D: a non-finite value is refused with a warning like
// every other input, and a negative one means none at all.
bool TakeNonNegative(float v, float& into, const char* what, const Component& owner) {
  // False leaves the old value untouched, so callers skip MarkDirty. A value of -3 is stored as 0
  // and still counts as taken.
  if (!std::isfinite(v)) {
    WarnNonFinite(what, owner.objectName());
    return false;
  }
  into = std::max(0.0f, v);
  return true;
}

constexpr float kTurn = 2 * mathf::kPi;

// Motor settings of every motorised joint: checked, kept, handed to the live joint, and both
// bodies woken, since a sleeping body ignores a new speed. speedScale turns degrees into radians
// for the rotating joints.
template <class B2Joint>
void SetMotor(const Component& owner, const char* what, JointMotor2D m, JointMotor2D& kept, b2Joint* live,
              float speedScale) {
  // Both fields are checked before either is kept, so a half-valid motor changes nothing.
  if (!std::isfinite(m.motorSpeed) || !std::isfinite(m.maxMotorTorque)) {
    WarnNonFinite(what, owner.objectName());
    return;
  }
  // Kept before the null check, so a joint made later picks it up in Create. The torque is kept as
  // given and clamped to 0 only when handed to Box2D.
  kept = m;
  auto* j = static_cast<B2Joint*>(live);
  if (!j) return;
  j->SetMotorSpeed(m.motorSpeed * speedScale);
  // Prismatic joints limit the motor by force, revolute and wheel joints by torque. The choice is
  // made at compile time by which setter the joint type has.
  if constexpr (requires { j->SetMaxMotorForce(0.0f); })
    j->SetMaxMotorForce(std::max(0.0f, m.maxMotorTorque));
  else
    j->SetMaxMotorTorque(std::max(0.0f, m.maxMotorTorque));
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

template <class B2Joint>
void SetUseMotor(bool on, bool& kept, b2Joint* live) {
  kept = on;
  if (auto* j = static_cast<B2Joint*>(live)) {
    j->EnableMotor(on);
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
  }
}
}  // namespace

// ---------------------------------------------------------------- hinge

b2Joint* HingeJoint2D::Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) {
  b2RevoluteJointDef d;
  d.bodyA = own;
  d.bodyB = other;
  // Must run before worldConnectedAnchor() is read below, because auto-configure may still change
  // the connected anchor. The other Create methods rely on the same order.
  Vector2 w = PrepareAnchors();
  d.localAnchorA = LocalOn(own, w);
  d.localAnchorB = LocalOn(other, worldConnectedAnchor());
  // Limits may be given in either order: min 30 and max -30 act as -30..30. Box2D needs lower <=
  // upper.
  float lower = std::min(limits_.min, limits_.max) * mathf::kDeg2Rad;
  float upper = std::max(limits_.min, limits_.max) * mathf::kDeg2Rad;
  // Whole turns only: pick the turn that puts the starting angle inside the limits, or nearest.
  float rel = other->GetAngle() - own->GetAngle();
  // Without limits the nearest turn wins: bodies 370 degrees apart give k = 1 and a starting angle
  // of 10.
  float k = std::round(rel / kTurn);
  if (useLimits_) {
    // Inside the limits first, then the smallest angle.
    float bestDist = INFINITY, bestSize = INFINITY;
    // Tries each turn count that could land in the limits, plus a margin on both sides. For limits
    // -350..530 and a relative angle of 400, c runs from -2 to 4; 400, 40 and -320 all fit, and 40
    // wins as the smallest, so k = 1. For limits 300..350 and angle 0 nothing fits; c = -1 gives
    // 360, only 10 outside, and is chosen.
    for (float c = std::floor((rel - upper) / kTurn) - 1; c <= std::ceil((rel - lower) / kTurn) + 1; c += 1) {
      float a = rel - c * kTurn;
      float dist = a < lower ? lower - a : (a > upper ? a - upper : 0.0f);
      // The tolerance treats distances that differ only by rounding as equal, so the smaller angle
      // decides between them.
      if (dist < bestDist - 1e-6f || (std::fabs(dist - bestDist) <= 1e-6f && std::fabs(a) < bestSize)) {
        bestDist = dist;
        bestSize = std::fabs(a);
        k = c;
      }
    }
  }
  // Box2D subtracts the reference from the relative angle. Only whole turns go in here, so the
  // joint angle still shows the bodies' real relative rotation, unlike the fixed and slider
  // joints, which make the starting rotation their zero.
  referenceTurns_ = k * kTurn;
  d.referenceAngle = referenceTurns_;
  d.enableLimit = useLimits_;
  d.lowerAngle = lower;
  d.upperAngle = upper;
  d.enableMotor = useMotor_;
  d.motorSpeed = motor_.motorSpeed * mathf::kDeg2Rad;
  d.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
  d.collideConnected = enableCollision();
  return world.b2().CreateJoint(&d);
}

void HingeJoint2D::set_useLimits(bool on) {
  useLimits_ = on;
  // Changed in place, so the turn chosen in Create stays and jointAngle() does not jump.
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) {
    j->EnableLimit(on);
    j->GetBodyA()->SetAwake(true);
  }
}

void HingeJoint2D::set_limits(JointAngleLimits2D l) {
  if (!std::isfinite(l.min) || !std::isfinite(l.max)) {
    WarnNonFinite("HingeJoint2D.limits", objectName());
    return;
  }
  // Kept as given, so limits() returns what was set; the ends are sorted only on the way to Box2D.
  limits_ = l;
  if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) {
    j->SetLimits(std::min(l.min, l.max) * mathf::kDeg2Rad, std::max(l.min, l.max) * mathf::kDeg2Rad);
    j->GetBodyA()->SetAwake(true);
  }
}

void HingeJoint2D::set_useMotor(bool on) { SetUseMotor<b2RevoluteJoint>(on, useMotor_, joint_); }

void HingeJoint2D::set_motor(JointMotor2D m) {
  SetMotor<b2RevoluteJoint>(*this, "HingeJoint2D.motor", m, motor_, joint_, mathf::kDeg2Rad);
}

float HingeJoint2D::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  return j ? j->GetJointAngle() * mathf::kRad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  return j ? j->GetJointSpeed() * mathf::kRad2Deg : 0.0f;
}

float HingeJoint2D::GetMotorTorque(float dt) const {
  auto* j = static_cast<b2RevoluteJoint*>(joint_);
  // Box2D wants the inverse time step to turn its impulse into a torque: dt = 0.02 passes 50. A dt
  // of 0 or less gives 0 instead of dividing.
  return j && dt > 0 ? j->GetMotorTorque(1.0f / dt) : 0.0f;
}

// ---------------------------------------------------------------- fixed

b2Joint* FixedJoint2D::Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) {
  b2WeldJointDef d;
  d.bodyA = own;
  d.bodyB = other;
  Vector2 w = PrepareAnchors();
  d.localAnchorA = LocalOn(own, w);
  d.localAnchorB = LocalOn(other, worldConnectedAnchor());
  // The relative rotation at this moment becomes the one the weld holds.
  d.referenceAngle = other->GetAngle() - own->GetAngle();
  // Converts frequency and damping ratio into stiffness and damping for these two bodies' inertia.
  // At frequency 0 the stiffness stays 0, which Box2D treats as a rigid weld.
  if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, own, other);
  d.collideConnected = enableCollision();
  return world.b2().CreateJoint(&d);
}

void FixedJoint2D::set_dampingRatio(float d) {
  if (TakeNonNegative(d, dampingRatio_, "FixedJoint2D.dampingRatio", *this)) MarkDirty();
}

void FixedJoint2D::set_frequency(float f) {
  if (TakeNonNegative(f, frequency_, "FixedJoint2D.frequency", *this)) MarkDirty();
}

// ---------------------------------------------------------------- distance and spring

namespace {
// Shared by the distance and spring joints. The caller passes the result of PrepareAnchors() as
// wa, so the connected anchor is settled before it is read here. distance is the joint's own
// field, and a measured value is written back to it.
b2DistanceJointDef DistanceDef(AnchoredJoint2D& j, b2Body* own, b2Body* other, Vector2 wa, bool autoDistance,
                               float& distance) {
  b2DistanceJointDef d;
  d.bodyA = own;
  d.bodyB = other;
  Vector2 wb = j.worldConnectedAnchor();
  d.localAnchorA = LocalOn(own, wa);
  d.localAnchorB = LocalOn(other, wb);
  if (autoDistance) distance = Vector2::Distance(wa, wb);
  // Box2D gets at least its linear slop, so anchors on the same point do not give a zero length;
  // the kept distance stays 0.
  d.length = std::max(distance, b2_linearSlop);
  // Equal bounds make a rigid rod; callers widen them for a rope or a spring.
  d.minLength = d.maxLength = d.length;
  d.collideConnected = j.enableCollision();
  return d;
}
}  // namespace

b2Joint* DistanceJoint2D::Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) {
  b2DistanceJointDef d = DistanceDef(*this, own, other, PrepareAnchors(), autoDistance_, distance_);
  // With no lower bound the anchors may come closer freely, and only the maximum still holds.
  if (maxOnly_) d.minLength = 0;
  autoDistance_ = false;  // measured once, when the joint is first made
  return world.b2().CreateJoint(&d);
}

void DistanceJoint2D::set_distance(float d) {
  if (!TakeNonNegative(d, distance_, "DistanceJoint2D.distance", *this)) return;
  // Otherwise the next Create would measure again and overwrite this distance.
  autoDistance_ = false;
  MarkDirty();
}

void DistanceJoint2D::set_maxDistanceOnly(bool on) {
  maxOnly_ = on;
  MarkDirty();
}

b2Joint* SpringJoint2D::Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) {
  b2DistanceJointDef d = DistanceDef(*this, own, other, PrepareAnchors(), autoDistance_, distance_);
  autoDistance_ = false;
  // Opens the bounds set by DistanceDef; with equal bounds the joint would be a rod and the spring
  // could not move.
  d.minLength = 0;
  d.maxLength = FLT_MAX;
  if (frequency_ > 0) b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, own, other);
  return world.b2().CreateJoint(&d);
}

void SpringJoint2D::set_distance(float d) {
  if (!TakeNonNegative(d, distance_, "SpringJoint2D.distance", *this)) return;
  autoDistance_ = false;
  MarkDirty();
}

void SpringJoint2D::set_dampingRatio(float d) {
  if (TakeNonNegative(d, dampingRatio_, "SpringJoint2D.dampingRatio", *this)) MarkDirty();
}

void SpringJoint2D::set_frequency(float f) {
  if (TakeNonNegative(f, frequency_, "SpringJoint2D.frequency", *this)) MarkDirty();
}

// ---------------------------------------------------------------- slider

b2Joint* SliderJoint2D::Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) {
  b2PrismaticJointDef d;
  d.bodyA = own;
  d.bodyB = other;
  Vector2 w = PrepareAnchors();
  d.localAnchorA = LocalOn(own, w);
  d.localAnchorB = LocalOn(other, worldConnectedAnchor());
  float r = angle_ * mathf::kDeg2Rad;
  // The axis is fixed in the own body and turns with it: angle 0 gives (1, 0), 90 gives (0, 1).
  d.localAxisA.Set(std::cos(r), std::sin(r));
  // A slider allows no relative rotation, so the starting one is taken as the rest angle.
  d.referenceAngle = other->GetAngle() - own->GetAngle();
  d.enableLimit = useLimits_;
  d.lowerTranslation = std::min(limits_.min, limits_.max);
  d.upperTranslation = std::max(limits_.min, limits_.max);
  d.enableMotor = useMotor_;
  // Linear speed, so no degree conversion; maxMotorTorque serves as a force below.
  d.motorSpeed = motor_.motorSpeed;
  d.maxMotorForce = std::max(0.0f, motor_.maxMotorTorque);
  d.collideConnected = enableCollision();
  return world.b2().CreateJoint(&d);
}

void SliderJoint2D::set_angle(float degrees) {
  if (!std::isfinite(degrees)) {
    WarnNonFinite("SliderJoint2D.angle", objectName());
    return;
  }
  angle_ = degrees;
  MarkDirty();
}

void SliderJoint2D::set_useLimits(bool on) {
  useLimits_ = on;
  // Unlike the hinge's, these limits reach Box2D only through Create.
  MarkDirty();
}

void SliderJoint2D::set_limits(JointTranslationLimits2D l) {
  if (!std::isfinite(l.min) || !std::isfinite(l.max)) {
    WarnNonFinite("SliderJoint2D.limits", objectName());
    return;
  }
  limits_ = l;
  MarkDirty();
}

void SliderJoint2D::set_useMotor(bool on) { SetUseMotor<b2PrismaticJoint>(on, useMotor_, joint_); }

void SliderJoint2D::set_motor(JointMotor2D m) {
  SetMotor<b2PrismaticJoint>(*this, "SliderJoint2D.motor", m, motor_, joint_, 1.0f);
}

float SliderJoint2D::jointTranslation() const {
  auto* j = static_cast<b2PrismaticJoint*>(joint_);
  return j ? j->GetJointTranslation() : 0.0f;
}

// ---------------------------------------------------------------- wheel

b2Joint* WheelJoint2D::Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) {
  b2WheelJointDef d;
  d.bodyA = own;
  d.bodyB = other;
  Vector2 w = PrepareAnchors();
  d.localAnchorA = LocalOn(own, w);
  d.localAnchorB = LocalOn(other, worldConnectedAnchor());
  float r = suspension_.angle * mathf::kDeg2Rad;
  d.localAxisA.Set(std::cos(r), std::sin(r));
  d.enableMotor = useMotor_;
  d.motorSpeed = motor_.motorSpeed * mathf::kDeg2Rad;
  d.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
  // A frequency of 0 or less leaves the stiffness at 0, so no spring acts along the axis.
  if (suspension_.frequency > 0)
    b2LinearStiffness(d.stiffness, d.damping, suspension_.frequency, suspension_.dampingRatio, own, other);
  d.collideConnected = enableCollision();
  return world.b2().CreateJoint(&d);
}

void WheelJoint2D::set_suspension(JointSuspension2D s) {
  if (!std::isfinite(s.angle) || !std::isfinite(s.frequency) || !std::isfinite(s.dampingRatio)) {
    WarnNonFinite("WheelJoint2D.suspension", objectName());
    return;
  }
  suspension_ = s;
  MarkDirty();
}

void WheelJoint2D::set_useMotor(bool on) { SetUseMotor<b2WheelJoint>(on, useMotor_, joint_); }

void WheelJoint2D::set_motor(JointMotor2D m) {
  SetMotor<b2WheelJoint>(*this, "WheelJoint2D.motor", m, motor_, joint_, mathf::kDeg2Rad);
}

// ---------------------------------------------------------------- friction

b2Joint* FrictionJoint2D::Create(PhysicsWorld2D& world, b2Body* own, b2Body* other) {
  b2FrictionJointDef d;
  d.bodyA = own;
  d.bodyB = other;
  Vector2 w = PrepareAnchors();
  d.localAnchorA = LocalOn(own, w);
  d.localAnchorB = LocalOn(other, worldConnectedAnchor());
  // These caps bound how hard the joint may resist sliding and turning; 0 switches that part off.
  d.maxForce = maxForce_;
  d.maxTorque = maxTorque_;
  d.collideConnected = enableCollision();
  return world.b2().CreateJoint(&d);
}

void FrictionJoint2D::set_maxForce(float f) {
  if (TakeNonNegative(f, maxForce_, "FrictionJoint2D.maxForce", *this)) MarkDirty();
}

void FrictionJoint2D::set_maxTorque(float t) {
  if (TakeNonNegative(t, maxTorque_, "FrictionJoint2D.maxTorque", *this)) MarkDirty();
}

}  // namespace engine
