/*
 * Turns collider components into Box2D fixtures and keeps those in step with the transform, layer
 * and material. MarkDirty queues the collider with the world; Rebuild then finds the nearest live
 * rigidbody, or makes a static body of its own, and has the subclass's BuildShape fill a ShapeSink
 * in that body's frame. After a move, RefreshAfterMove asks for a rebuild only when the shape
 * shifted relative to its body or the body changed. Getters that depend on fixtures sync the world
 * first while dirty_ is set. The Outline methods work from the stored sizes and points alone, in
 * local space.
 */
#include "platform/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box2d_bridge.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {

namespace {

// Box2D bodies have no scale, so it is left out here; it stays in the toBody matrix and is baked
// into the shape.
Matrix2D BodyFrameOf(const Transform& t) { return RigidFrame(t.position(), t.eulerZ()); }
}  // namespace

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
  // Cached before the early returns, because RememberStamp and ShapeMovedSinceBuild read tf_.
  tf_ = transform();
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  if (!w) return;
  // Kept fixtures that still fit (no change queued, same body) only switch back on.
  if (switchedOff_ && inWorld && !dirty_ && !w->locked() && AttachedIsNearest(*w)) {
    SwitchFixtures(*w, true);
    return;
  }
  // Registered first: MarkDirty ignores a collider whose inWorld is false.
  w->Add(*this);
  MarkDirty();
}

void Collider2D::OnDisable() {
  PhysicsWorld2D* w = WorldOrNull();
  if (!w) return;
  // Hit boxes flip on and off around every shot: switched off by its own flag on a live object,
  // the collider keeps its fixtures and stays registered, so moves and changes still reach it.
  GameObject* g = gameObject();
  if (!enabled() && !IsDestroyed() && g && g->activeInHierarchy() && inWorld && !dirty_ && !fixtures_.empty() &&
      !w->locked()) {
    SwitchFixtures(*w, false);
    return;
  }
  DestroyFixtures(*w);
  w->Remove(*this);
}

void Collider2D::OnDestroy() {
  // A switched-off collider never runs OnDisable on its way out: its fixtures go here.
  if (!inWorld) return;
  if (PhysicsWorld2D* w = WorldOrNull()) {
    DestroyFixtures(*w);
    w->Remove(*this);
  }
}

// Turns the collider on or off without destroying its fixtures: off sets their density to 0 so
// that they add no mass, on restores it and catches up on layer and material.
void Collider2D::SwitchFixtures(PhysicsWorld2D& world, bool on) {
  switchedOff_ = !on;
  // Box2D counts every fixture with a density into the body's mass, triggers too.
  if (attached_ && density_ > 0) {
    for (b2Fixture* f : fixtures_) f->SetDensity(on ? density_ : 0);
    // SetDensity alone leaves the body's mass as it was, hence the queued update.
    world.QueueMassUpdate(*attached_);
  }
  if (on) {
    RefreshFilterAndMaterial();
    // Box2D seeks new pairs only for proxies that moved or were touched, so a collider at rest
    // needs a search of its own.
    world.QueuePairSearch(*this);
    return;
  }
  // The contact filter turns it away from now on; contacts it has are filtered again at the next
  // step and end there. Most hit boxes have none, and skip the broad phase's work.
  if (fixtures_.empty()) return;
  // The fixtures share one body, so the first one's contact list covers them all; it also holds
  // contacts of the body's other colliders, which the test skips.
  for (b2ContactEdge* e = fixtures_.front()->GetBody()->GetContactList(); e; e = e->next)
    if (ColliderOf(e->contact->GetFixtureA()) == this || ColliderOf(e->contact->GetFixtureB()) == this) {
      for (b2Fixture* f : fixtures_) f->Refilter();
      return;
    }
}

// dirty_ doubles as the sign that the collider is already queued, so several changes before a sync
// cost one rebuild; Rebuild clears it.
void Collider2D::MarkDirty() {
  if (dirty_ || !inWorld) return;
  if (PhysicsWorld2D* w = WorldOrNull()) {
    dirty_ = true;
    w->QueueSync(*this);
  }
}

void Collider2D::set_offset(Vector2 o) {
  if (!o.IsFinite()) {
    WarnNonFinite("Collider2D.offset", objectName());
    return;
  }
  offset_ = o;
  // Tells BoxCollider2D::Awake that the shape has been placed, so it does not fit the box to the
  // object's bounds.
  offsetGiven_ = true;
  ShapeChanged();
}

void Collider2D::set_isTrigger(bool t) {
  if (isTrigger_ == t) return;
  isTrigger_ = t;
  ShapeChanged();
}

void Collider2D::set_density(float d) {
  if (!std::isfinite(d) || d < 0) {
    WarnNonFinite("Collider2D.density", objectName());
    return;
  }
  density_ = d;
  ShapeChanged();
}

void Collider2D::set_sharedMaterial(PhysicsMaterial2D* m) {
  material_ = m;
  ShapeChanged();
}

float Collider2D::friction() const {
  PhysicsMaterial2D* m = material_.Get();
  return m ? m->friction() : 0.4f;
}

float Collider2D::bounciness() const {
  PhysicsMaterial2D* m = material_.Get();
  return m ? m->bounciness() : 0.0f;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (dirty_)
    if (PhysicsWorld2D* w = WorldOrNull()) w->Sync();
  return attached_;
}

// Joins the world boxes of all fixtures, Box2D's shape radius included, so a box comes out larger
// than its size by that skin. Switched off or without fixtures, the result has no extent and sits
// at the transform's position.
Bounds Collider2D::bounds() const {
  if (dirty_)
    if (PhysicsWorld2D* w = WorldOrNull()) w->Sync();
  if (switchedOff_) return {transform() ? Vector2(transform()->position()) : Vector2{}, {}};
  bool any = false;
  b2AABB box;
  box.lowerBound.SetZero();
  box.upperBound.SetZero();
  for (b2Fixture* f : fixtures_) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, xf, i);
      // The first box replaces the zero one; combining them would stretch the bounds to the
      // origin.
      if (!any)
        box = a;
      else
        box.Combine(a);
      any = true;
    }
  }
  if (!any) return {transform() ? Vector2(transform()->position()) : Vector2{}, {}};
  return Bounds::FromMinMax(FromB2(box.lowerBound), FromB2(box.upperBound));
}

bool Collider2D::OverlapPoint(Vector2 p) const {
  if (!p.IsFinite()) {
    WarnNonFinite("Collider2D.OverlapPoint", objectName());
    return false;
  }
  if (dirty_)
    if (PhysicsWorld2D* w = WorldOrNull()) w->Sync();
  if (!IsLive()) return false;
  // For an edge shape TestPoint is false whatever the point, and for polygons it ignores the
  // rounding radius.
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(p))) return true;
  return false;
}

// Clears the pointers without calling Box2D, so it suits only fixtures already destroyed with
// their body; live ones would stay in the world with nobody left to remove them. host_ is not
// touched.
void Collider2D::ForgetFixtures() {
  fixtures_.clear();
  switchedOff_ = false;
  attached_ = nullptr;
}

void Collider2D::DestroyFixtures(PhysicsWorld2D& world) {
  if (fixtures_.empty() && !host_ && !attached_) return;
  if (world.locked()) {
    Log::Error("Collider2D on '" + objectName() + "' cannot change during the physics step");
    return;
  }
  if (attached_) {
    if (b2Body* b = attached_->handle())
      for (b2Fixture* f : fixtures_) b->DestroyFixture(f);
    attached_->DetachCollider(this);
    world.QueueMassUpdate(*attached_);
    attached_ = nullptr;
  }
  if (host_) {
    world.b2().DestroyBody(host_);
    host_ = nullptr;
  }
  fixtures_.clear();
  switchedOff_ = false;
  world.Unwatch(*this);
  PhysicsWorld2D::NoteShapesChanged();
}

// Starts afresh each time: old fixtures go, then body, frame, shapes and fixtures are made from
// the present state. dirty_ is cleared first so that a later change can queue the collider again.
void Collider2D::Rebuild(PhysicsWorld2D& world) {
  dirty_ = false;
  DestroyFixtures(world);
  if (!inWorld) return;
  if (!isActiveAndEnabled()) {
    world.Remove(*this);  // changed while switched off: built again when switched on
    return;
  }
  Transform* t = transform();
  Rigidbody2D* rb = Rigidbody2D::NearestLive(gameObject());
  b2Body* target = nullptr;
  Matrix2D frame;
  if (rb) {
    if (!rb->handle()) rb->CreateHandle(world);
    target = rb->handle();
    frame = BodyFrameOf(*rb->transform());
  }
  // With no rigidbody, or one without a handle, the collider stands on a static body at its own
  // position and angle. rb is cleared so that the code below treats it as unattached.
  if (!target) {
    rb = nullptr;
    b2BodyDef def;
    def.type = b2_staticBody;
    Vector3 p = t->position();
    def.position.Set(p.x, p.y);
    def.angle = t->eulerZ() * mathf::kDeg2Rad;
    host_ = world.b2().CreateBody(&def);
    target = host_;
    frame = BodyFrameOf(*t);
  }
  // Maps local points to the world and then into the body's frame. Example without rotation: body
  // at (10,0), collider object at (12,0) with scale 2; local (1,0) is world (14,0) and body (4,0).
  Matrix2D toBody = frame.Inverse() * t->localToWorld();
  ShapeSink sink;
  BuildShape(sink, toBody);
  if (sink.dropped > 0)
    Log::Warning("Collider2D on '" + objectName() + "': " + std::to_string(sink.dropped) +
                 " degenerate shape piece(s) left out");
  b2FixtureDef def;
  def.density = density_;
  def.friction = friction();
  def.restitution = bounciness();
  def.isSensor = isTrigger_;
  // The layer number goes in unshifted, cut to 16 bits: layer 3 gives 3, not 1 << 3.
  // RefreshFilterAndMaterial writes it the same way, and the two must agree.
  def.filter.categoryBits = static_cast<uint16>(gameObject()->layer());
  def.filter.maskBits = 0xffff;
  def.filter.groupIndex = static_cast<int16>(rb ? rb->collisionGroup() : 0);
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  auto add = [&](const b2Shape& s) {
    def.shape = &s;
    // CreateFixture clones the shape, so the sink may die with this call.
    fixtures_.push_back(target->CreateFixture(&def));
  };
  for (auto& s : sink.polygons) add(s);
  for (auto& s : sink.circles) add(s);
  for (auto& s : sink.edges) add(s);
  PhysicsWorld2D::NoteShapesChanged();
  // A collider on the body's own transform moves with the body; one on another transform can shift
  // against it and is watched.
  sharesBodyTransform = rb && rb->cachedTransform() == tf_;
  if (rb) {
    attached_ = rb;
    rb->AttachCollider(this);
    world.QueueMassUpdate(*rb);
  }
  if (!sharesBodyTransform) world.Watch(*this);
  ++detail::ListenerGeneration();  // contact pairs look again at who listens
  builtToBody_ = toBody;
  cachedLayer = gameObject()->layer();
  PhysicsMaterial2D* m = material_.Get();
  materialVersion_ = m ? m->version() : 0;
  RememberStamp();
}

// Tells whether the fixtures still hang on the right body, or rightly on none. A positive answer
// is kept with two counters, and NearestLive runs again only when one of them differs.
bool Collider2D::AttachedIsNearest(const PhysicsWorld2D& world) {
  if (attached_ && (attached_->IsDestroyed() || !attached_->inWorld)) return false;
  // A body nearer than attached_ can only come with a body joining the world or a parent change.
  const Engine* e = Engine::Current();
  const uint64_t edits = e ? e->treeEdits() : 0;
  if (nearestBodies_ == world.bodyRegistrations() && nearestEdits_ == edits) return true;
  if (Rigidbody2D::NearestLive(gameObject()) != attached_) return false;
  nearestBodies_ = world.bodyRegistrations();
  nearestEdits_ = edits;
  return true;
}

void Collider2D::RememberStamp() { stamp_ = tf_ ? tf_->ChangeStamp() : 0; }

bool Collider2D::ShapeMovedSinceBuild() const { return tf_ && tf_->ChangeStamp() != stamp_; }

// A body moving from (10,0) to (15,0) while its child goes from (12,0) to (17,0) leaves toBody
// unchanged, so nothing is rebuilt; scaling the child or moving it alone changes toBody and queues
// a rebuild.
void Collider2D::RefreshAfterMove(PhysicsWorld2D& world) {
  if (!AttachedIsNearest(world)) {
    MarkDirty();
    return;
  }
  Transform* t = transform();
  Matrix2D frame = attached_ ? BodyFrameOf(*attached_->transform()) : BodyFrameOf(*t);
  Matrix2D toBody = frame.Inverse() * t->localToWorld();
  if (!NearlyEqual(toBody, builtToBody_)) {
    MarkDirty();
    return;
  }
  if (host_ && !world.locked()) {
    // With a host the frame is the collider's own, so position and rotation cancel out of toBody
    // and only the static body has to follow.
    host_->SetTransform({frame.tx, frame.ty}, t->eulerZ() * mathf::kDeg2Rad);
    PhysicsWorld2D::NoteShapesChanged();
  }
  RememberStamp();
}

// Updates fixtures in place, without a rebuild. SetFilterData makes Box2D filter existing contacts
// again, whereas SetFriction and SetRestitution leave existing contacts as they are.
void Collider2D::RefreshFilterAndMaterial() {
  int layer = gameObject()->layer();
  PhysicsMaterial2D* m = material_.Get();
  uint32_t version = m ? m->version() : 0;
  if (layer != cachedLayer) {
    cachedLayer = layer;
    for (b2Fixture* f : fixtures_) {
      b2Filter filter = f->GetFilterData();
      filter.categoryBits = static_cast<uint16>(layer);
      f->SetFilterData(filter);
    }
  }
  if (version != materialVersion_) {
    materialVersion_ = version;
    for (b2Fixture* f : fixtures_) {
      f->SetFriction(friction());
      f->SetRestitution(bounciness());
    }
  }
}

// ---------------------------------------------------------------- box

std::function<std::optional<Bounds>(const GameObject&)>& BoxCollider2D::LocalBoundsProvider() {
  // Empty until assigned; without a provider Awake leaves size and offset alone.
  static std::function<std::optional<Bounds>(const GameObject&)> provider;
  return provider;
}

void BoxCollider2D::Awake() {
  // The rule applies once, when the box is first added, and never over a shape code has set up.
  if (sized_ || offsetGiven()) {
    sized_ = true;
    return;
  }
  sized_ = true;
  auto& provider = LocalBoundsProvider();
  if (!provider || !gameObject()) return;
  std::optional<Bounds> b = provider(*gameObject());
  if (!b || !b->center.IsFinite() || !b->extents.IsFinite() || !(b->extents.x > 0) || !(b->extents.y > 0)) return;
  size_ = b->size();
  set_offset(b->center);
  ShapeChanged();
}

void BoxCollider2D::set_size(Vector2 s) {
  if (!s.IsFinite()) {
    WarnNonFinite("BoxCollider2D.size", objectName());
    return;
  }
  size_ = {std::fabs(s.x), std::fabs(s.y)};
  // Keeps a later Awake from replacing this size with the object's bounds.
  sized_ = true;
  ShapeChanged();
}

void BoxCollider2D::set_edgeRadius(float r) {
  if (!std::isfinite(r)) {
    WarnNonFinite("BoxCollider2D.edgeRadius", objectName());
    return;
  }
  edgeRadius_ = std::max(0.0f, r);
  ShapeChanged();
}

namespace {
// A circle radius under a map that may scale unevenly: the larger axis scale.
float ScaledRadius(const Matrix2D& m, float r) {
  // The lengths of the mapped x and y axes, which rotation does not change: scale (2,3) turns
  // radius 0.5 into 1.5.
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  return r * std::max(sx, sy);
}
}  // namespace

void BoxCollider2D::BuildShape(ShapeSink& sink, const Matrix2D& toBody) const {
  Vector2 h = size_ * 0.5f, o = offset();
  // The corners are mapped one by one, so rotation and uneven scale are baked in; a mirroring
  // scale reverses their winding, which the sink accepts.
  sink.Polygon({toBody.MultiplyPoint(o + Vector2{-h.x, -h.y}), toBody.MultiplyPoint(o + Vector2{h.x, -h.y}),
                toBody.MultiplyPoint(o + Vector2{h.x, h.y}), toBody.MultiplyPoint(o + Vector2{-h.x, h.y})},
               ScaledRadius(toBody, edgeRadius_));
}

// ---------------------------------------------------------------- circle

void CircleCollider2D::set_radius(float r) {
  if (!std::isfinite(r)) {
    WarnNonFinite("CircleCollider2D.radius", objectName());
    return;
  }
  radius_ = std::fabs(r);
  ShapeChanged();
}

void CircleCollider2D::BuildShape(ShapeSink& sink, const Matrix2D& toBody) const {
  sink.Circle(toBody.MultiplyPoint(offset()), ScaledRadius(toBody, radius_));
}

// ---------------------------------------------------------------- polygon

void PolygonCollider2D::set_points(std::vector<Vector2> pts) {
  for (Vector2 p : pts)
    if (!p.IsFinite()) {
      WarnNonFinite("PolygonCollider2D.points", objectName());
      return;
    }
  points_ = std::move(pts);
  ShapeChanged();
}

void PolygonCollider2D::BuildShape(ShapeSink& sink, const Matrix2D& toBody) const {
  if (points_.size() < 3) return;
  std::vector<std::vector<Vector2>> pieces;
  if (!SplitConvex(points_, b2_maxPolygonVertices, pieces)) {
    ++sink.dropped;
    return;
  }
  for (auto& piece : pieces) {
    // The offset is added before the map, so it turns and scales with the object.
    for (Vector2& p : piece) p = toBody.MultiplyPoint(p + offset());
    sink.Polygon(piece);
  }
}

// ---------------------------------------------------------------- capsule

void CapsuleCollider2D::set_size(Vector2 s) {
  if (!s.IsFinite()) {
    WarnNonFinite("CapsuleCollider2D.size", objectName());
    return;
  }
  size_ = {std::fabs(s.x), std::fabs(s.y)};
  ShapeChanged();
}

void CapsuleCollider2D::set_direction(CapsuleDirection2D d) {
  direction_ = d;
  ShapeChanged();
}

void CapsuleCollider2D::BuildShape(ShapeSink& sink, const Matrix2D& toBody) const {
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float r = (vertical ? size_.x : size_.y) * 0.5f;
  // half is the distance from the centre to each cap's centre: vertical (1,3) gives r 0.5 and half
  // 1, with caps at y -1 and 1. Vertical (2,1) gives r 1 and half 0, a plain circle.
  float half = std::max(0.0f, (vertical ? size_.y : size_.x) * 0.5f - r);
  Vector2 axis = vertical ? Vector2{0, half} : Vector2{half, 0};
  Vector2 o = offset();
  // The caps are circles in local space; under uneven scale they stay round (larger axis).
  float rs = ScaledRadius(toBody, r);
  if (half <= 0) {
    sink.Circle(toBody.MultiplyPoint(o), rs);
    return;
  }
  Vector2 side = vertical ? Vector2{r, 0} : Vector2{0, r};
  sink.Polygon({toBody.MultiplyPoint(o - axis - side), toBody.MultiplyPoint(o + axis - side),
                toBody.MultiplyPoint(o + axis + side), toBody.MultiplyPoint(o - axis + side)});
  sink.Circle(toBody.MultiplyPoint(o - axis), rs);
  sink.Circle(toBody.MultiplyPoint(o + axis), rs);
}

// ---------------------------------------------------------------- edge

void EdgeCollider2D::set_points(std::vector<Vector2> pts) {
  for (Vector2 p : pts)
    if (!p.IsFinite()) {
      WarnNonFinite("EdgeCollider2D.points", objectName());
      return;
    }
  points_ = std::move(pts);
  ShapeChanged();
}

void EdgeCollider2D::set_edgeRadius(float r) {
  if (!std::isfinite(r)) {
    WarnNonFinite("EdgeCollider2D.edgeRadius", objectName());
    return;
  }
  edgeRadius_ = std::max(0.0f, r);
  ShapeChanged();
}

void EdgeCollider2D::BuildShape(ShapeSink& sink, const Matrix2D& toBody) const {
  float r = ScaledRadius(toBody, edgeRadius_);
  // An open chain: n points give n - 1 segments, and fewer than two give none. Each segment goes
  // to the sink by itself, so one that is too short drops out alone.
  for (size_t i = 1; i < points_.size(); ++i)
    sink.Segment(toBody.MultiplyPoint(points_[i - 1] + offset()), toBody.MultiplyPoint(points_[i] + offset()), r);
}

// ---------------------------------------------------------------- outlines

namespace {
// Points of an arc around c of radius r from angle a0 to a1 (radians), both ends included.
void Arc(std::vector<Vector2>& out, Vector2 c, float r, float a0, float a1, int segments) {
  for (int i = 0; i <= segments; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
}
}  // namespace

// The corners run counter-clockwise in local space; edgeRadius_ is not part of them.
std::vector<Vector2> BoxCollider2D::Outline() const {
  const Vector2 h = size_ * 0.5f, o = offset();
  return {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y}, o + Vector2{-h.x, h.y}};
}

std::vector<Vector2> CircleCollider2D::Outline() const {
  std::vector<Vector2> out;
  Arc(out, offset(), radius_, 0, 2 * mathf::kPi, kOutlineCircleCorners);
  out.pop_back();  // the end is the start
  return out;
}

std::vector<Vector2> PolygonCollider2D::Outline() const {
  std::vector<Vector2> out;
  for (Vector2 p : points_) out.push_back(p + offset());
  float area2 = 0;
  for (size_t i = 0; i < out.size(); ++i)
    area2 += out[i].x * out[(i + 1) % out.size()].y - out[(i + 1) % out.size()].x * out[i].y;
  // area2 is twice the signed area: (0,0), (0,1), (1,0) gives -1, which is clockwise, and is
  // reversed.
  if (area2 < 0) std::reverse(out.begin(), out.end());
  return out;
}

std::vector<Vector2> CapsuleCollider2D::Outline() const {
  const bool vertical = direction_ == CapsuleDirection2D::Vertical;
  const float r = (vertical ? size_.x : size_.y) * 0.5f;
  const float half = std::max(0.0f, (vertical ? size_.y : size_.x) * 0.5f - r);
  const Vector2 axis = vertical ? Vector2{0, half} : Vector2{half, 0};
  std::vector<Vector2> out;
  if (half <= 0) {  // all cap: a circle
    Arc(out, offset(), r, 0, 2 * mathf::kPi, kOutlineCircleCorners);
    out.pop_back();
    return out;
  }
  // Around the far end, then the near end: counter-clockwise.
  const int capSegments = kOutlineCircleCorners / 2;
  // A vertical capsule starts at the right of the top cap, goes over it to the left and then under
  // the bottom cap; a horizontal one starts at the bottom of the right cap. The straight sides are
  // the gaps between the arcs.
  const float start = vertical ? 0.0f : -mathf::kPi / 2;
  Arc(out, offset() + axis, r, start, start + mathf::kPi, capSegments);
  Arc(out, offset() - axis, r, start + mathf::kPi, start + 2 * mathf::kPi, capSegments);
  return out;
}

std::vector<Vector2> EdgeCollider2D::Outline() const {
  std::vector<Vector2> out;
  // The points keep their given order, since an open line has no winding to correct; edgeRadius_
  // is left out.
  for (Vector2 p : points_) out.push_back(p + offset());
  return out;
}

}  // namespace engine
