#include "platform/physics/joint_2d.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box2d_bridge.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {

namespace {
PhysicsWorld2D* WorldOrNull() {
  Engine* e = Engine::Current();
  return e ? e->FindModule<PhysicsWorld2D>() : nullptr;
}

Rigidbody2D* LiveBody(Rigidbody2D* rb) { return rb && rb->inWorld && !rb->IsDestroyed() ? rb : nullptr; }
}  // namespace

Joint2D::Joint2D(const Joint2D& o)
    : Component(o), connected_(o.connected_), connectedSet_(o.connectedSet_), enableCollision_(o.enableCollision_) {}

Joint2D::~Joint2D() = default;

void Joint2D::OnEnable() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) {
    w->Add(*this);
    MarkDirty();
  }
}

void Joint2D::OnDisable() {
  if (PhysicsWorld2D* w = WorldOrNull()) {
    DestroyHandle(*w);
    w->Remove(*this);
  }
}

void Joint2D::MarkDirty() {
  if (dirty_) return;
  if (PhysicsWorld2D* w = WorldOrNull()) {
    dirty_ = true;
    w->QueueSync(*this);
  }
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr;
}

void Joint2D::set_connectedBody(Rigidbody2D* body) {
  connected_ = body;
  connectedSet_ = body != nullptr;
  ConnectedChanged();
  MarkDirty();
}

void Joint2D::set_enableCollision(bool on) {
  enableCollision_ = on;
  MarkDirty();
}

float Joint2D::step_dt() const {
  PhysicsWorld2D* w = WorldOrNull();
  return w && w->lastDt() > 0 ? w->lastDt() : 0.02f;
}

Vector2 Joint2D::reactionForce() const {
  return joint_ ? FromB2(joint_->GetReactionForce(1.0f / step_dt())) : Vector2{};
}

float Joint2D::reactionTorque() const { return joint_ ? joint_->GetReactionTorque(1.0f / step_dt()) : 0.0f; }

void Joint2D::DestroyHandle(PhysicsWorld2D& world) {
  if (joint_) {
    if (world.locked()) {
      Log::Error("Joint2D on '" + objectName() + "' cannot be removed during the physics step");
      return;
    }
    world.b2().DestroyJoint(joint_);
    joint_ = nullptr;
  }
  if (own_) own_->DetachJoint(this);
  if (other_) other_->DetachJoint(this);
  own_ = other_ = nullptr;
}

void Joint2D::Rebuild(PhysicsWorld2D& world) {
  dirty_ = false;
  DestroyHandle(world);
  if (!isActiveAndEnabled()) return;
  Rigidbody2D* own = LiveBody(attachedRigidbody());
  if (!own) {
    world.WaitForBody(*this);
    return;
  }
  Rigidbody2D* other = nullptr;
  if (connectedSet_ || connected_.raw_id() != 0) {
    other = LiveBody(connected_.Get());
    if (!other) {
      // Destroyed: the joint stays broken. Disabled: it comes back with the body.
      if (connected_.Get()) world.WaitForBody(*this);
      return;
    }
  }
  if (other == own) {
    Log::Warning("Joint2D on '" + objectName() + "' cannot connect a body to itself");
    return;
  }
  if (!own->handle()) own->CreateHandle(world);
  if (other && !other->handle()) other->CreateHandle(world);
  b2Body* a = own->handle();
  b2Body* b = other ? other->handle() : world.groundBody();
  if (!a || !b) return;
  joint_ = Create(world, a, b);
  if (!joint_) return;
  joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  own_ = own;
  other_ = other;
  own->AttachJoint(this);
  if (other) other->AttachJoint(this);
}

// ---------------------------------------------------------------- anchored

// A template's anchors were matched where the template was built, and its copies keep them as set
// up there. An object in the world was matched where it stands: its copy stands somewhere else and
// must match its own pose again, or it would be pulled back onto the original's place.
AnchoredJoint2D::AnchoredJoint2D(const AnchoredJoint2D& o)
    : Joint2D(o),
      anchor_(o.anchor_),
      connectedAnchor_(o.connectedAnchor_),
      autoConfigure_(o.autoConfigure_),
      configured_(o.configured_ && o.gameObject() && o.gameObject()->isTemplate()),
      matchOnEnable_(autoConfigure_ && !configured_) {}

void AnchoredJoint2D::OnEnable() {
  // The joint itself is made at the next sync, and by then game code may have moved some of the
  // copied bodies and not yet the others (posing a dropped ragdoll): two bodies of one copied tree
  // keep the relation they had in the copy.
  // Bodies outside the copied tree (a post, the world) wait for the copy to be placed.
  if (matchOnEnable_) {
    matchOnEnable_ = false;
    Rigidbody2D* other = connectedBody();
    if (autoConfigure_ && !configured_ && other && other->transform()->root() == transform()->root())
      MatchConnectedAnchor();
  }
  Joint2D::OnEnable();
}

void AnchoredJoint2D::set_anchor(Vector2 a) {
  if (!a.IsFinite()) {
    WarnNonFinite("Joint2D.anchor", objectName());
    return;
  }
  anchor_ = a;
  configured_ = false;
  MarkDirty();
}

void AnchoredJoint2D::set_connectedAnchor(Vector2 a) {
  if (!a.IsFinite()) {
    WarnNonFinite("Joint2D.connectedAnchor", objectName());
    return;
  }
  connectedAnchor_ = a;
  autoConfigure_ = false;
  MarkDirty();
}

void AnchoredJoint2D::set_autoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  configured_ = false;
  MarkDirty();
}

Vector2 AnchoredJoint2D::worldAnchor() const { return transform() ? transform()->TransformPoint(anchor_) : anchor_; }

Vector2 AnchoredJoint2D::worldConnectedAnchor() const {
  Rigidbody2D* other = connectedBody();
  if (other) return other->transform()->TransformPoint(connectedAnchor_);
  return connectedAnchor_;
}

void AnchoredJoint2D::ConnectedChanged() {
  // A run-time re-connect holds on at the same world point. Before the joint exists, an explicit
  // connected anchor stays as it was given.
  if (IsLive() || autoConfigure_) MatchConnectedAnchor();
}

void AnchoredJoint2D::MatchConnectedAnchor() {
  Vector2 w = worldAnchor();
  Rigidbody2D* other = connectedBody();
  connectedAnchor_ = other ? other->transform()->InverseTransformPoint(w) : w;
  configured_ = true;
}

Vector2 AnchoredJoint2D::PrepareAnchors() {
  if (autoConfigure_ && !configured_) MatchConnectedAnchor();
  return worldAnchor();
}

}  // namespace engine
