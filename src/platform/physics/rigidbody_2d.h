// Rigidbody2D: puts its object under the physics simulation. The colliders on the object and on
// its children (down to the next body) give it shape and mass. A simulated body writes its world
// pose to its transform after every step, whatever its parents are; code that moves the
// transform moves the body before the next step (a teleport).
//
// Units: world units, seconds, degrees; torques in force x distance. Every value handed in is
// checked finite: a non-finite one is refused with a warning and changes nothing.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

class b2Body;

namespace engine {

class Collider2D;
class Joint2D;
class PhysicsWorld2D;

class Rigidbody2D;

namespace detail {
// What a body makes for itself while it runs: its simulation body, registrations and caches. A
// copy starts with none of it, whatever fields are added here; it carries only the motion, the
// live velocity of the original (or the velocity waiting for its simulation body).
struct Rigidbody2DRun {
  Rigidbody2DRun() = default;
  Rigidbody2DRun(const Rigidbody2DRun& o);
  Rigidbody2DRun& operator=(const Rigidbody2DRun&) = delete;

  int depth = 0;           // hierarchy depth, so parents write back before children
  bool underBody = false;  // a body above may carry this one along when it writes back
  // The body above and the world's body registrations and engine's tree edits when depth and
  // underBody were measured: while they read the same, so do depth and underBody.
  Ref<Rigidbody2D> nestingAbove_;
  uint64_t nestingBodies_ = UINT64_MAX, nestingEdits_ = UINT64_MAX;
  size_t worldIndex = SIZE_MAX;
  bool inWorld = false;

  // Values set before the simulation body exists are handed over when it is made.
  Vector2 pendingVelocity_{};
  float pendingAngularVelocity_ = 0;
  b2Body* body_ = nullptr;
  Transform* tf_ = nullptr;  // the object's transform, which lives as long as this component
  uint64_t stamp_ = 0;
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> looseColliders_;  // attached colliders on other objects than the body's
  std::vector<Joint2D*> joints_;
  struct Pose {
    float x = 0, y = 0, angle = 0;
  };
  Pose lastGood_;
  std::optional<Vector2> moveTarget_;
  std::optional<float> moveAngle_;
  bool moving_ = false;
  Vector2 savedVelocity_;
  float savedAngular_ = 0;
};
}  // namespace detail

class Rigidbody2D : public Component, private detail::Rigidbody2DRun {
  ENGINE_COMPONENT(Rigidbody2D)
 public:
  Rigidbody2D() = default;
  // The default copy: every setting is copied, the run-time state starts afresh (see above).
  Rigidbody2D(const Rigidbody2D& o) = default;
  ~Rigidbody2D() override;

  void OnEnable() override;
  void OnDisable() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void set_bodyType(RigidbodyType2D t);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void set_isKinematic(bool k) { set_bodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  // A body that is not simulated keeps its values but takes no part in the step, in contacts or
  // in queries.
  bool simulated() const { return simulated_; }
  void set_simulated(bool on);
  void SetEnabled(bool on) { set_simulated(on); }

  // Mass. By default it follows the colliders' areas and densities; setting it keeps the centre of
  // mass and scales the rotational inertia by the same factor, and survives collider changes.
  float mass() const;
  void set_mass(float m);
  bool useAutoMass() const { return !explicitMass_; }
  void set_useAutoMass(bool on);
  float inertia() const;  // about the centre of mass
  // Centre of mass in the body's local frame, and in the world.
  Vector2 centerOfMass() const;
  void set_centerOfMass(Vector2 local);
  Vector2 worldCenterOfMass() const;

  float gravityScale() const { return gravityScale_; }
  void set_gravityScale(float g);
  float drag() const { return linearDamping_; }
  void set_drag(float d);
  float angularDrag() const { return angularDamping_; }
  void set_angularDrag(float d);
  bool freezeRotation() const { return fixedRotation_; }
  void set_freezeRotation(bool on);
  // Continuous collision for fast bodies (bullets, thrown weapons).
  bool isBullet() const { return bullet_; }
  void set_isBullet(bool on);

  // Group index: bodies with the same positive group always collide, with the same negative group
  // never do; 0 leaves it to the layer collision matrix.
  int collisionGroup() const { return group_; }
  void set_collisionGroup(int group);

  Vector2 velocity() const;
  void set_velocity(Vector2 v);
  // Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void set_angularVelocity(float degreesPerSecond);

  // The body's pose. Setting it teleports the body and its transform at once.
  Vector2 position() const;
  void set_position(Vector2 p);
  float rotation() const;  // degrees, continuous (not folded into [0, 360))
  void set_rotation(float degrees);
  // Moves the body to a pose over the next step (it sweeps, so it pushes what is in the way).
  // Box2D limits a step to 2 units of travel: a longer move jumps instead.
  void MovePosition(Vector2 p);
  void MoveRotation(float degrees);

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  Vector2 GetPoint(Vector2 worldPoint) const;          // world -> body frame
  Vector2 GetRelativePoint(Vector2 localPoint) const;  // body frame -> world
  Vector2 GetPointVelocity(Vector2 worldPoint) const;

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void Sleep();
  void WakeUp();
  bool allowSleep() const { return allowSleep_; }
  void set_allowSleep(bool on);

  // The colliders that give this body its shape right now.
  std::vector<Collider2D*> attachedColliders() const;
  int attachedColliderCount() const { return static_cast<int>(attachedColliders().size()); }

  // --- physics internals ---
  b2Body* handle() const { return body_; }
  void CreateHandle(PhysicsWorld2D& world);
  void DestroyHandle(PhysicsWorld2D& world);
  void ApplyMass();
  // The inverse of a parent's world map, shared by the siblings written one after another.
  struct ParentCache {
    const Transform* parent = nullptr;
    uint64_t stamp = 0;
    Matrix2D inverse;
    bool plain = false;  // no rotation, no mirroring: local angle = world angle
  };
  void WritePose(ParentCache* cache = nullptr);  // body pose -> transform, remembers the stamp
  // The transform (or one above it) changed since the body last wrote or read it.
  bool TransformChangedSinceSync() const;
  void TeleportToTransform();
  void RememberPose();     // last good pose, for recovery from non-finite states
  bool RestoreIfBroken();  // true when the state was non-finite and the last good pose was put back
  void ApplyPendingMove(float dt);
  void EndPendingMove();
  Transform* cachedTransform() const { return tf_; }
  void AttachCollider(Collider2D* c);
  void DetachCollider(Collider2D* c);
  void AttachJoint(Joint2D* j);
  void DetachJoint(Joint2D* j);
  // Depth and whether a body sits above this one; measured when the body is made or teleported,
  // and again when a body above it comes or goes.
  void MeasureNesting(PhysicsWorld2D& world);
  // The nearest body in the world on this object or above it.
  static Rigidbody2D* NearestLive(const GameObject* go);
  using Rigidbody2DRun::depth;
  using Rigidbody2DRun::inWorld;
  using Rigidbody2DRun::underBody;
  using Rigidbody2DRun::worldIndex;

 private:
  bool CheckFinite(Vector2 v, const char* what) const;
  bool CheckFinite(float v, const char* what) const;
  PhysicsWorld2D* World() const;
  bool EnsureHandle() const;

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  bool explicitMass_ = false;
  float mass_ = 1;
  std::optional<Vector2> explicitCenter_;
  float gravityScale_ = 1;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  bool fixedRotation_ = false;
  bool bullet_ = false;
  bool allowSleep_ = true;
  int group_ = 0;
};

}  // namespace engine
