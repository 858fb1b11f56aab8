/*
 * Keeps a component's settings and its Box2D body in step. The fields hold the settings while
 * there is no body, CreateHandle builds one from them, and DestroyHandle saves the velocities so
 * that a later body goes on with them. Pose travels both ways: WritePose copies the body to the
 * transform, TeleportToTransform copies the transform to the body, and a change stamp tells an
 * outside edit from the component's own write. Angles and spins are degrees in the component and
 * radians in Box2D. Calls that need the body go through EnsureHandle, which first lets the world
 * apply its pending work.
 */
#include "platform/physics/rigidbody_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box2d_bridge.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/physics_world_2d.h"

namespace engine {

namespace {
// Every jump of a body goes through here: fixtures' boxes kept past a call are stale after it.
void PlaceBody(b2Body* body, const b2Vec2& position, float angle) {
  body->SetTransform(position, angle);
  PhysicsWorld2D::NoteShapesChanged();
}

b2BodyType BodyTypeToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// Degrees folded into (-180, 180], as radians.
float StartAngle(float degrees) {
  // 270 degrees becomes -90, so a new body starts within half a turn of zero.
  float d = mathf::NormalizeDegrees(degrees);
  if (d > 180) d -= 360;
  return d * mathf::kDeg2Rad;
}
}  // namespace

namespace detail {
// Copies motion, not the body: a live source gives its current velocities, one without a body its
// pending ones. The handle is left out of the list, so two components never share one Box2D body.
Rigidbody2DRun::Rigidbody2DRun(const Rigidbody2DRun& o)
    : pendingVelocity_(o.body_ ? FromB2(o.body_->GetLinearVelocity()) : o.pendingVelocity_),
      pendingAngularVelocity_(o.body_ ? o.body_->GetAngularVelocity() * mathf::kRad2Deg : o.pendingAngularVelocity_) {}
}  // namespace detail

Rigidbody2D::~Rigidbody2D() = default;

PhysicsWorld2D* Rigidbody2D::World() const {
  Engine* e = Engine::Current();
  return e ? e->FindModule<PhysicsWorld2D>() : nullptr;
}

void Rigidbody2D::OnEnable() {
  // WritePose uses this cached transform, and does nothing while it is null.
  tf_ = transform();
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (PhysicsWorld2D* w = World()) {
    // The handle goes first, while the component is still registered; the velocities saved there
    // let it resume its motion when enabled again.
    DestroyHandle(*w);
    w->Remove(*this);
  }
}

// Tells whether there is a body to talk to. Though const, it can make the world run its pending
// work. On false the getters fall back to stored values or the transform.
bool Rigidbody2D::EnsureHandle() const {
  // Pending shapes and masses first, so what is read is what the next step will simulate.
  if (inWorld)
    if (PhysicsWorld2D* w = World()) w->Sync();
  return body_ != nullptr;
}

// Setters call this before they store anything, so a refused value leaves the old setting in
// place.
bool Rigidbody2D::CheckFinite(Vector2 v, const char* what) const {
  if (v.IsFinite()) return true;
  WarnNonFinite(std::string("Rigidbody2D.") + what, objectName());
  return false;
}

bool Rigidbody2D::CheckFinite(float v, const char* what) const {
  if (std::isfinite(v)) return true;
  WarnNonFinite(std::string("Rigidbody2D.") + what, objectName());
  return false;
}

// ---------------------------------------------------------------- handle

void Rigidbody2D::CreateHandle(PhysicsWorld2D& world) {
  // A second call is harmless: an existing body is kept, and a destroyed component gets none.
  if (body_ || IsDestroyed()) return;
  Transform* t = transform();
  b2BodyDef def;
  def.type = BodyTypeToB2(bodyType_);
  Vector3 p = t->position();
  def.position.Set(p.x, p.y);
  def.angle = StartAngle(t->eulerZ());
  def.linearVelocity = engine::ToB2(pendingVelocity_);
  def.angularVelocity = pendingAngularVelocity_ * mathf::kDeg2Rad;
  def.linearDamping = linearDamping_;
  def.angularDamping = angularDamping_;
  def.fixedRotation = fixedRotation_;
  def.bullet = bullet_;
  def.allowSleep = allowSleep_;
  def.enabled = simulated_;
  def.gravityScale = gravityScale_;
  // The way back from a Box2D body to its component.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world.b2().CreateBody(&def);
  // From here the transform counts as unchanged until someone moves it, and the starting pose is
  // the first one RestoreIfBroken can return to.
  stamp_ = t->ChangeStamp();
  RememberPose();
  MeasureNesting(world);
  world.MarkOrderDirty();
  world.ReattachBelow(*this);
  // The mass is settled later through the queue, as the new body has no fixtures yet to take it
  // from.
  world.QueueMassUpdate(*this);
}

void Rigidbody2D::DestroyHandle(PhysicsWorld2D& world) {
  if (!body_) return;
  // Read while the body still exists, and turned back to degrees, the unit CreateHandle expects.
  pendingVelocity_ = FromB2(body_->GetLinearVelocity());
  pendingAngularVelocity_ = body_->GetAngularVelocity() * mathf::kRad2Deg;
  // The fixtures and joints go down with the Box2D body; their components look again later.
  std::vector<Collider2D*> cs;
  // Emptying the member first keeps the loop valid even if a collider detaches itself on the way.
  cs.swap(colliders_);
  looseColliders_.clear();
  for (Collider2D* c : cs) {
    world.Unwatch(*c);
    c->ForgetFixtures();
    c->MarkDirty();
  }
  // A copy, because a joint that lets go of its handle may call DetachJoint and change joints_
  // under the loop.
  std::vector<Joint2D*> js = joints_;
  for (Joint2D* j : js) {
    j->DestroyHandle(world);
    j->MarkDirty();
  }
  joints_.clear();
  if (world.locked()) {
    Log::Error("Rigidbody2D on '" + objectName() + "' cannot be removed during the physics step");
    return;
  }
  world.b2().DestroyBody(body_);
  PhysicsWorld2D::NoteShapesChanged();
  body_ = nullptr;
  world.BodyChanged(*this);
}

// Attaching twice has no effect. Colliders that do not share the body's transform are also listed
// as loose, because WritePose must refresh their stamps one by one.
void Rigidbody2D::AttachCollider(Collider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end()) return;
  colliders_.push_back(c);
  if (!c->sharesBodyTransform) looseColliders_.push_back(c);
}
void Rigidbody2D::DetachCollider(Collider2D* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  looseColliders_.erase(std::remove(looseColliders_.begin(), looseColliders_.end(), c), looseColliders_.end());
}
void Rigidbody2D::AttachJoint(Joint2D* j) {
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}
void Rigidbody2D::DetachJoint(Joint2D* j) {
  joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

std::vector<Collider2D*> Rigidbody2D::attachedColliders() const {
  // Brings pending shapes in first, so the list matches what will be simulated.
  EnsureHandle();
  // A collider switched off by its flag keeps its fixtures here, but gives no shape.
  std::vector<Collider2D*> out;
  for (Collider2D* c : colliders_)
    if (!c->switchedOff()) out.push_back(c);
  return out;
}

// ---------------------------------------------------------------- mass

void Rigidbody2D::ApplyMass() {
  // Only dynamic bodies have mass to set. The reset recomputes it from the fixtures, which drops
  // any earlier override, so calling this repeatedly does not scale the inertia twice.
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  if (!explicitMass_ && !explicitCenter_) return;
  b2MassData md;
  body_->GetMassData(&md);
  float m0 = md.mass;
  b2Vec2 c0 = md.center;
  // Box2D gives the inertia about the body's origin; taking off m0 times the squared centre
  // distance leaves it about the centre of mass.
  float centralInertia = md.I - m0 * b2Dot(c0, c0);
  b2Vec2 c = explicitCenter_ ? engine::ToB2(*explicitCenter_) : c0;
  float m = explicitMass_ ? mass_ : m0;
  md.mass = m;
  md.center = c;
  // The central inertia scales with the mass, then is moved back to the origin. With mass 2,
  // inertia 10 and centre (1, 0) the central part is 8; an explicit mass of 4 makes that 16, plus
  // 4 for the offset, so 20. A body without mass of its own gets only the offset part.
  md.I = (m0 > 0 ? centralInertia * (m / m0) : 0.0f) + m * b2Dot(c, c);
  body_->SetMassData(&md);
}

float Rigidbody2D::mass() const {
  // An automatic mass comes from the shapes, so without a body it is not known and reads 0.
  if (!EnsureHandle()) return explicitMass_ ? mass_ : 0.0f;
  return body_->GetMass();
}

void Rigidbody2D::set_mass(float m) {
  // The check must come before the clamp, since std::max would let a NaN through here. Zero and
  // negative masses become 0.0001, and setting a mass also switches automatic mass off.
  if (!CheckFinite(m, "mass")) return;
  mass_ = std::max(m, 0.0001f);
  explicitMass_ = true;
  if (PhysicsWorld2D* w = World(); w && inWorld) w->QueueMassUpdate(*this);
}

void Rigidbody2D::set_useAutoMass(bool on) {
  // The stored mass_ is left alone, so switching automatic mass on and off again brings the
  // explicit mass back.
  explicitMass_ = !on;
  if (PhysicsWorld2D* w = World(); w && inWorld) w->QueueMassUpdate(*this);
}

float Rigidbody2D::inertia() const {
  if (!EnsureHandle()) return 0;
  b2Vec2 c = body_->GetLocalCenter();
  // GetInertia is about the body's origin; this gives the value about the centre of mass, as in
  // ApplyMass.
  return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

Vector2 Rigidbody2D::centerOfMass() const {
  if (!EnsureHandle()) return explicitCenter_.value_or(Vector2{});
  return FromB2(body_->GetLocalCenter());
}

void Rigidbody2D::set_centerOfMass(Vector2 local) {
  if (!CheckFinite(local, "centerOfMass")) return;
  explicitCenter_ = local;
  if (PhysicsWorld2D* w = World(); w && inWorld) w->QueueMassUpdate(*this);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (!EnsureHandle()) return transform() ? Vector2(transform()->position()) : Vector2{};
  return FromB2(body_->GetWorldCenter());
}

// ---------------------------------------------------------------- settings

void Rigidbody2D::set_bodyType(RigidbodyType2D t) {
  // Stored before EnsureHandle, so a body created by that call already has the new type.
  bodyType_ = t;
  if (!EnsureHandle()) return;
  body_->SetType(BodyTypeToB2(t));
  PhysicsWorld2D::NoteShapesChanged();
  // Changing the type makes Box2D recompute the mass from the fixtures, so an explicit mass or
  // centre has to be put back.
  ApplyMass();
}

void Rigidbody2D::set_simulated(bool on) {
  simulated_ = on;
  if (!EnsureHandle()) return;
  body_->SetEnabled(on);
  PhysicsWorld2D::NoteShapesChanged();
  if (on) {
    // It may have been moved while it was off.
    TeleportToTransform();
  }
}

// This and the simple settings below write straight to an existing body without a sync. If there
// is none yet, the stored field is enough, because CreateHandle reads it.
void Rigidbody2D::set_gravityScale(float g) {
  if (!CheckFinite(g, "gravityScale")) return;
  gravityScale_ = g;
  if (body_) body_->SetGravityScale(g);
}

void Rigidbody2D::set_drag(float d) {
  if (!CheckFinite(d, "drag")) return;
  linearDamping_ = std::max(0.0f, d);
  if (body_) body_->SetLinearDamping(linearDamping_);
}

void Rigidbody2D::set_angularDrag(float d) {
  if (!CheckFinite(d, "angularDrag")) return;
  angularDamping_ = std::max(0.0f, d);
  if (body_) body_->SetAngularDamping(angularDamping_);
}

void Rigidbody2D::set_freezeRotation(bool on) {
  fixedRotation_ = on;
  if (!body_) return;
  body_->SetFixedRotation(on);
  // Box2D also resets the mass data when fixed rotation changes, which would lose the explicit
  // values.
  ApplyMass();
}

void Rigidbody2D::set_isBullet(bool on) {
  bullet_ = on;
  if (body_) body_->SetBullet(on);
}

void Rigidbody2D::set_allowSleep(bool on) {
  allowSleep_ = on;
  if (body_) body_->SetSleepingAllowed(on);
}

void Rigidbody2D::set_collisionGroup(int group) {
  // Box2D stores a fixture's group index as a signed 16-bit number; a larger one would wrap into
  // another group.
  if (group < INT16_MIN || group > INT16_MAX) {
    Log::Warning("Rigidbody2D on '" + objectName() + "': collision group must fit in 16 bits");
    return;
  }
  group_ = group;
  // The group lives on the fixtures, so each collider is marked to take it up later.
  for (Collider2D* c : colliders_) c->MarkDirty();
}

// ---------------------------------------------------------------- motion

Vector2 Rigidbody2D::velocity() const {
  if (!EnsureHandle()) return pendingVelocity_;
  return FromB2(body_->GetLinearVelocity());
}

void Rigidbody2D::set_velocity(Vector2 v) {
  if (!CheckFinite(v, "velocity")) return;
  // Kept even when there is no body, so a velocity set early is the one the body starts with.
  pendingVelocity_ = v;
  if (EnsureHandle()) body_->SetLinearVelocity(engine::ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  if (!EnsureHandle()) return pendingAngularVelocity_;
  return body_->GetAngularVelocity() * mathf::kRad2Deg;
}

void Rigidbody2D::set_angularVelocity(float degreesPerSecond) {
  if (!CheckFinite(degreesPerSecond, "angularVelocity")) return;
  pendingAngularVelocity_ = degreesPerSecond;
  if (EnsureHandle()) body_->SetAngularVelocity(degreesPerSecond * mathf::kDeg2Rad);
}

Vector2 Rigidbody2D::position() const {
  if (!EnsureHandle()) return transform() ? Vector2(transform()->position()) : Vector2{};
  return FromB2(body_->GetPosition());
}

float Rigidbody2D::rotation() const {
  if (!EnsureHandle()) return transform() ? transform()->eulerZ() : 0.0f;
  return body_->GetAngle() * mathf::kRad2Deg;
}

void Rigidbody2D::set_position(Vector2 p) {
  if (!CheckFinite(p, "position")) return;
  if (!EnsureHandle()) {
    // Without a body the transform is the only pose there is; its z is kept, as physics works in x
    // and y only.
    transform()->SetPosition({p.x, p.y, transform()->position().z});
    return;
  }
  // The order matters: place the body, copy that pose to the transform, then remember it as good.
  // Without WritePose the transform would still show the old place.
  PlaceBody(body_, engine::ToB2(p), body_->GetAngle());
  body_->SetAwake(true);
  WritePose();
  RememberPose();
}

void Rigidbody2D::set_rotation(float degrees) {
  if (!CheckFinite(degrees, "rotation")) return;
  if (!EnsureHandle()) {
    transform()->SetEulerZ(degrees);
    return;
  }
  // The angle is not folded: 720 degrees stays two whole turns in the body.
  PlaceBody(body_, body_->GetPosition(), degrees * mathf::kDeg2Rad);
  body_->SetAwake(true);
  WritePose();
  RememberPose();
}

// Only notes the target; ApplyPendingMove carries it out. A later call before then replaces the
// target, and MoveRotation can be combined with it.
void Rigidbody2D::MovePosition(Vector2 p) {
  if (!CheckFinite(p, "MovePosition")) return;
  moveTarget_ = p;
  if (PhysicsWorld2D* w = World(); w && inWorld) w->QueueMove(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!CheckFinite(degrees, "MoveRotation")) return;
  moveAngle_ = degrees;
  if (PhysicsWorld2D* w = World(); w && inWorld) w->QueueMove(*this);
}

// Turns a requested move into the velocity that covers it in one step, so the body sweeps and
// meets contacts instead of jumping. Must be followed by EndPendingMove after that step, and dt
// must be above zero.
void Rigidbody2D::ApplyPendingMove(float dt) {
  if (!body_ || (!moveTarget_ && !moveAngle_)) return;
  // Velocity does not move a static or disabled body, so it is placed directly; moving_ stays
  // false and there is nothing to undo later.
  if (body_->GetType() == b2_staticBody || !body_->IsEnabled()) {
    PlaceBody(body_, moveTarget_ ? engine::ToB2(*moveTarget_) : body_->GetPosition(),
              moveAngle_ ? *moveAngle_ * mathf::kDeg2Rad : body_->GetAngle());
    moveTarget_.reset();
    moveAngle_.reset();
    WritePose();
    return;
  }
  Vector2 delta = moveTarget_ ? *moveTarget_ - FromB2(body_->GetPosition()) : Vector2{};
  // 0.81 is 0.9 squared, so the limit is 90% of Box2D's: if that is 2 units, a move longer than
  // 1.8 jumps. The angle is still swept below.
  if (delta.SqrMagnitude() > 0.81f * b2_maxTranslation * b2_maxTranslation) {
    // Box2D moves a body at most b2_maxTranslation a step: a longer move is a jump.
    PlaceBody(body_, engine::ToB2(*moveTarget_), body_->GetAngle());
    moveTarget_.reset();
  }
  // Saved before the lines below overwrite them, for EndPendingMove to put back.
  savedVelocity_ = FromB2(body_->GetLinearVelocity());
  savedAngular_ = body_->GetAngularVelocity();
  // A target 0.5 units away with dt = 0.02 needs 25 units per second.
  if (moveTarget_) body_->SetLinearVelocity(engine::ToB2((*moveTarget_ - FromB2(body_->GetPosition())) / dt));
  if (moveAngle_) {
    // The short way round, as a turn of at most half a circle.
    float current = body_->GetAngle() * mathf::kRad2Deg;
    // From 350 to 10 degrees this turns by 20, not back by 340.
    float delta = mathf::DeltaAngle(current, *moveAngle_);
    body_->SetAngularVelocity(delta * mathf::kDeg2Rad / dt);
  }
  body_->SetAwake(true);
  moving_ = true;
}

void Rigidbody2D::EndPendingMove() {
  // Bodies that were placed directly never set moving_, so they keep their velocity. For swept
  // ones, whatever the step did to the velocity is replaced by the saved one.
  if (!moving_ || !body_) return;
  moving_ = false;
  moveTarget_.reset();
  moveAngle_.reset();
  // A move is a sweep for one step, not a lasting push.
  body_->SetLinearVelocity(engine::ToB2(savedVelocity_));
  body_->SetAngularVelocity(savedAngular_);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // Without a body the push is dropped, not stored as a velocity would be. An impulse changes the
  // velocity at once, a force acts over the next step, and both wake a sleeping body.
  if (!CheckFinite(force, "AddForce") || !EnsureHandle()) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
  else
    body_->ApplyForceToCenter(engine::ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  // A point away from the centre of mass also makes the body spin.
  if (!CheckFinite(force, "AddForceAtPosition") || !CheckFinite(worldPoint, "AddForceAtPosition") || !EnsureHandle())
    return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse(engine::ToB2(force), engine::ToB2(worldPoint), true);
  else
    body_->ApplyForce(engine::ToB2(force), engine::ToB2(worldPoint), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 localForce, ForceMode2D mode) {
  if (!CheckFinite(localForce, "AddRelativeForce") || !EnsureHandle()) return;
  // Only the direction is turned by the body's angle; the force still acts at the centre.
  AddForce(FromB2(body_->GetWorldVector(engine::ToB2(localForce))), mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!CheckFinite(torque, "AddTorque") || !EnsureHandle()) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

// Takes a world point into the body's frame, and GetRelativePoint goes the other way. That frame
// has position and angle only, so the transform's scale plays no part.
Vector2 Rigidbody2D::GetPoint(Vector2 worldPoint) const {
  if (!EnsureHandle()) return worldPoint;
  return FromB2(body_->GetLocalPoint(engine::ToB2(worldPoint)));
}

Vector2 Rigidbody2D::GetRelativePoint(Vector2 localPoint) const {
  if (!EnsureHandle()) return localPoint;
  return FromB2(body_->GetWorldPoint(engine::ToB2(localPoint)));
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
  // Without a body there is no centre to turn about, so the pending spin is left out.
  if (!EnsureHandle()) return pendingVelocity_;
  return FromB2(body_->GetLinearVelocityFromWorldPoint(engine::ToB2(worldPoint)));
}

// A component without a body counts as asleep.
bool Rigidbody2D::IsSleeping() const { return EnsureHandle() ? !body_->IsAwake() : true; }

void Rigidbody2D::Sleep() {
  if (EnsureHandle()) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (EnsureHandle()) body_->SetAwake(true);
}

// ---------------------------------------------------------------- pose sync

void Rigidbody2D::WritePose(ParentCache* cache) {
  if (!body_ || !tf_) return;
  Transform* t = tf_;
  const b2Transform& xf = body_->GetTransform();
  Vector3 lp = t->localPosition();
  if (Transform* parent = t->parent()) {
    // One inverse of the parent for both: the local angle whose x axis lands on the body's
    // direction (also under mirrored parents) and the local position.
    ParentCache own;
    ParentCache& pc = cache ? *cache : own;
    uint64_t stamp = parent->ChangeStamp();
    // Bodies under the same parent can share one cache: the inverse is computed again only when
    // the parent differs or its stamp has moved on.
    if (pc.parent != parent || pc.stamp != stamp) {
      pc.parent = parent;
      pc.stamp = stamp;
      pc.inverse = parent->worldToLocal();
      const Matrix2D& m = pc.inverse;
      // No rotation, skew or mirroring in the parent: the body's angle can be used as it is, whole
      // turns included.
      pc.plain = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
    }
    const Matrix2D& inv = pc.inverse;
    Vector2 local = inv.MultiplyPoint(FromB2(xf.p));
    if (pc.plain) {
      t->SetLocalEulerZ(body_->GetAngle() * mathf::kRad2Deg);
    } else {
      // Under a parent turned by 90 degrees, a body facing 120 gets a local angle of 30. The
      // result of atan2 lies within half a turn, so whole turns are lost on this path.
      Vector2 dir = inv.MultiplyVector({xf.q.c, xf.q.s});
      t->SetLocalEulerZ(std::atan2(dir.y, dir.x) * mathf::kRad2Deg);
    }
    t->SetLocalPosition({local.x, local.y, lp.z});
  } else {
    t->SetLocalEulerZ(body_->GetAngle() * mathf::kRad2Deg);
    t->SetLocalPosition({xf.p.x, xf.p.y, lp.z});
  }
  // Taken after the writes above; otherwise TransformChangedSinceSync would take them for an
  // outside move.
  stamp_ = t->ChangeStamp();
  // Colliders on the body's own transform are checked through the body.
  for (Collider2D* c : looseColliders_) c->RememberStamp();
}

bool Rigidbody2D::TransformChangedSinceSync() const { return tf_ && tf_->ChangeStamp() != stamp_; }

// Makes the body follow a transform moved from outside. The body jumps without a sweep, and its
// velocities are left as they are.
void Rigidbody2D::TeleportToTransform() {
  if (!body_) return;
  Transform* t = transform();
  Vector3 p = t->position();
  // Keep the angle continuous (whole turns) so hinge angles do not jump.
  float current = body_->GetAngle();
  float target = StartAngle(t->eulerZ());
  // Picks the whole turns nearest the current angle. In degrees, a body at 725 with a target of 10
  // gives 715 / 360, rounded to 2, so it goes to 730 rather than back to 10.
  float turns = std::round((current - target) / (2 * mathf::kPi));
  PlaceBody(body_, {p.x, p.y}, target + turns * 2 * mathf::kPi);
  body_->SetAwake(true);
  stamp_ = t->ChangeStamp();
  // Shapes on this transform may have been scaled, and the move may have been a change of parent.
  std::vector<Collider2D*> own = colliders_;
  if (PhysicsWorld2D* w = World()) {
    for (Collider2D* c : own)
      if (c->sharesBodyTransform) c->RefreshAfterMove(*w);
    MeasureNesting(*w);
  }
  RememberPose();
}

void Rigidbody2D::MeasureNesting(PhysicsWorld2D& world) {
  // Every teleport asks again; only a parent change or a body joining, leaving or going (the Ref
  // reads null) can change the answer.
  const Engine* e = Engine::Current();
  const uint64_t edits = e ? e->treeEdits() : 0;
  // A non-zero id whose object no longer resolves means the body above has been destroyed, which
  // neither counter has to show.
  const bool aboveGone = nestingAbove_.raw_id() != 0 && !nestingAbove_.Get();
  if (aboveGone || nestingBodies_ != world.bodyRegistrations() || nestingEdits_ != edits) {
    Transform* parent = transform()->parent();
    depth = 0;
    // Counts all ancestors, with or without a body: under a parent and a grandparent the depth is
    // 2.
    for (Transform* a = parent; a; a = a->parent()) ++depth;
    // The search starts at the parent, so the body cannot find itself.
    Rigidbody2D* above = parent ? NearestLive(parent->gameObject()) : nullptr;
    nestingAbove_ = above;
    underBody = above != nullptr;
    nestingBodies_ = world.bodyRegistrations();
    nestingEdits_ = edits;
  }
  // Reported even when the nesting was unchanged, since the callers have just created or moved the
  // body.
  world.BodyChanged(*this);
}

// Looks on the given object first and then upwards, passing over bodies that are destroyed or not
// in the world; null when none is left.
Rigidbody2D* Rigidbody2D::NearestLive(const GameObject* go) {
  for (const GameObject* g = go; g; g = g->parent())
    for (auto& c : g->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->inWorld && !rb->IsDestroyed()) return rb;
  return nullptr;
}

// Does not test the values, so it belongs only after a pose known to be good: RestoreIfBroken puts
// the body back to exactly this.
void Rigidbody2D::RememberPose() {
  if (!body_) return;
  const b2Vec2& p = body_->GetPosition();
  lastGood_ = {p.x, p.y, body_->GetAngle()};
}

bool Rigidbody2D::RestoreIfBroken() {
  if (!body_) return false;
  const b2Vec2& p = body_->GetPosition();
  const b2Vec2& v = body_->GetLinearVelocity();
  // One bad value among the six is enough, because it would spread to the others in the next step.
  if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(body_->GetAngle()) && std::isfinite(v.x) &&
      std::isfinite(v.y) && std::isfinite(body_->GetAngularVelocity()))
    return false;
  Log::Error("Rigidbody2D on '" + objectName() +
             "' reached a non-finite position or velocity; it was put back to its last good pose");
  // The velocities are cleared before the body is placed, or the next step would break the
  // restored pose again. The transform is not written here; the result tells the caller that the
  // body was put back.
  body_->SetLinearVelocity({0, 0});
  body_->SetAngularVelocity(0);
  PlaceBody(body_, {lastGood_.x, lastGood_.y}, lastGood_.angle);
  return true;
}

}  // namespace engine
