/*
 * Runs the 2D simulation on a Box2D world and answers ray and overlap queries against it.
 * Components register themselves and queue changes; Sync applies the queues, and both Step and the
 * queries call it first, so they see bodies and shapes that were just added. Step then picks up
 * moved transforms, runs Box2D, writes poses back and only afterwards breaks joints and delivers
 * contacts, so game code runs while the world is unlocked. Registered components store their own
 * index into the lists here, which every swap, removal and sort must keep right.
 */
#include "platform/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box2d_bridge.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/ray_hits.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {

// Box2D's callbacks: they only record and filter; they never change the world or call game code.
class PhysicsWorld2D::Callbacks : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  explicit Callbacks(PhysicsWorld2D& w) : world_(w) {}
  void BeginContact(b2Contact* c) override { world_.contacts_->Begin(c->GetFixtureA(), c->GetFixtureB()); }
  void EndContact(b2Contact* c) override { world_.contacts_->End(c->GetFixtureA(), c->GetFixtureB()); }
  // categoryBits carries the layer (0-31); groups work as in Box2D.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    // A shared non-zero group decides before the layers do: two fixtures in group 3 collide even
    // if the matrix bars their layers, two in group -2 do not. Group 0, or two different groups,
    // falls through to the matrix.
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    // A collider switched off by its flag keeps its fixtures, out of every contact.
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if ((ca && ca->switchedOff()) || (cb && cb->switchedOff())) return false;
    if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0) return fa.groupIndex > 0;
    // Here categoryBits is a layer number, not a bit set as Box2D's default filter would read it,
    // so 5 means layer 5.
    return world_.LayersCollide(fa.categoryBits, fb.categoryBits);
  }
  // Box2D destroys a body's joints along with the body and reports each one here; the component
  // has to drop its pointer before the joint's memory goes.
  void SayGoodbye(b2Joint* j) override {
    if (Joint2D* joint = JointOf(j)) joint->ForgetHandle();
  }
  void SayGoodbye(b2Fixture*) override { NoteShapesChanged(); }

 private:
  PhysicsWorld2D& world_;
};

PhysicsWorld2D::PhysicsWorld2D()
    : world_(std::make_unique<b2World>(ToB2(kDefaultGravity))),
      callbacks_(std::make_unique<Callbacks>(*this)),
      contacts_(std::make_unique<ContactTracker>()),
      rayScratch_(std::make_unique<RayHitScratch>()) {
  // Every bit set: each of the 32 layers starts out colliding with all of them, itself included.
  matrix_.fill(0xffffffffu);
  NoteShapesChanged();
  world_->SetContactListener(callbacks_.get());
  world_->SetContactFilter(callbacks_.get());
  world_->SetDestructionListener(callbacks_.get());
}

// Cuts the links between the components and Box2D while both still exist. Clearing inWorld and the
// watch index turns a later Remove or Unwatch from a component into a no-op on those lists.
PhysicsWorld2D::~PhysicsWorld2D() {
  NoteShapesChanged();
  // Components still registered lose their handles with the world.
  for (Joint2D* j : joints_) j->ForgetHandle();
  watched_.clear();
  for (Collider2D* c : colliders_) {
    c->watchIndex = SIZE_MAX;
    c->ForgetFixtures();
    c->inWorld = false;
  }
  for (Rigidbody2D* b : bodies_) b->inWorld = false;
  // callbacks_ and contacts_ are declared after world_ and so are destroyed before it; the world
  // must not keep listeners that are already gone.
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
}

PhysicsWorld2D* PhysicsWorld2D::Current() {
  Engine* e = Engine::Current();
  return e ? &e->GetModule<PhysicsWorld2D>() : nullptr;
}

bool PhysicsWorld2D::locked() const { return world_->IsLocked(); }

b2Body* PhysicsWorld2D::groundBody() {
  // Made on first demand and shared from then on. A default b2BodyDef gives a static body at the
  // origin, and with no component behind it this one never appears in bodies_.
  if (!ground_) {
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
  }
  return ground_;
}

void PhysicsWorld2D::ResetSettings() {
  // Resets only the settings; bodies, colliders and joints stay registered.
  world_->SetGravity(ToB2(kDefaultGravity));
  velocityIterations = kDefaultVelocityIterations;
  positionIterations = kDefaultPositionIterations;
  matrix_.fill(0xffffffffu);
  // Objects kept across loads see the open matrix from the next step on.
  for (Collider2D* c : colliders_)
    for (b2Fixture* f : c->fixtures()) f->Refilter();
}

Vector2 PhysicsWorld2D::gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld2D::set_gravity(Vector2 g) {
  // A NaN or infinite gravity would spread into the velocity of every dynamic body, so the old
  // value is kept.
  if (!g.IsFinite()) {
    WarnNonFinite("Physics2D.gravity", "the world");
    return;
  }
  world_->SetGravity(ToB2(g));
}

// ---------------------------------------------------------------- layers

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers must be in the range [0...31]");
    return;
  }
  if (ignore) {
    // Both rows change so that the matrix stays symmetric: ignoring 3 and 5 clears bit 5 of row 3
    // and bit 3 of row 5. With a equal to b the same bit is simply written twice.
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  } else {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  }
  // Existing contacts are filtered again at the next step.
  for (Collider2D* c : colliders_)
    if (c->cachedLayer == a || c->cachedLayer == b)
      for (b2Fixture* f : c->fixtures()) f->Refilter();
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
  // A layer out of range reads as not ignored; without this check LayersCollide would wrap it,
  // taking 32 for layer 0.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !LayersCollide(a, b);
}

uint32_t PhysicsWorld2D::GetLayerCollisionMask(int layer) const {
  return layer >= 0 && layer <= 31 ? matrix_[layer] : 0u;
}

void PhysicsWorld2D::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (layer < 0 || layer > 31) return;
  // A set bit means "collide", hence the negation. Going through IgnoreLayerCollision updates the
  // other layers' rows as well and refilters their contacts.
  for (int other = 0; other < 32; ++other) IgnoreLayerCollision(layer, other, !((mask >> other) & 1u));
}

// ---------------------------------------------------------------- registration

void PhysicsWorld2D::Add(Rigidbody2D& b) {
  if (b.inWorld) return;
  b.inWorld = true;
  ++bodyRegistrations_;
  // bodies_ and slots_ run in parallel: entry i of both belongs to the body whose worldIndex is i.
  b.worldIndex = bodies_.size();
  bodies_.push_back(&b);
  slots_.push_back({b.handle(), b.underBody});
  // The Box2D body itself is made by the next Sync, so a component can register even while the
  // world is locked.
  dirtyBodies_.push_back(&b);
  orderDirty_ = true;
}

void PhysicsWorld2D::Remove(Rigidbody2D& b) {
  if (!b.inWorld) return;
  b.inWorld = false;
  ++bodyRegistrations_;
  size_t i = b.worldIndex;
  // Removes in constant time by moving the last entry into the gap: taking A out of [A, B, C]
  // leaves [C, B], with C's index now 0. This can put a child before its parent, so the order is
  // marked dirty.
  if (i < bodies_.size() && bodies_[i] == &b) {
    bodies_[i] = bodies_.back();
    slots_[i] = slots_.back();
    bodies_[i]->worldIndex = i;
    bodies_.pop_back();
    slots_.pop_back();
    orderDirty_ = true;
  }
  // Comes after the swap, because a body that was last in the list has just had its own index
  // written again.
  b.worldIndex = SIZE_MAX;
  // Colliders below now belong to a body further up, or to the world.
  ReattachBelow(b);
}

void PhysicsWorld2D::BodyChanged(Rigidbody2D& b) {
  // Refreshes the packed copy that WriteBack reads; without this it would go on using the old
  // handle until the next sort.
  if (b.worldIndex < bodies_.size() && bodies_[b.worldIndex] == &b) slots_[b.worldIndex] = {b.handle(), b.underBody};
}

void PhysicsWorld2D::Add(Collider2D& c) {
  if (c.inWorld) return;
  c.inWorld = true;
  c.worldIndex = colliders_.size();
  colliders_.push_back(&c);
}

void PhysicsWorld2D::Remove(Collider2D& c) {
  if (!c.inWorld) return;
  c.inWorld = false;
  size_t i = c.worldIndex;
  // The same swap with the last entry as for bodies, but colliders have no order to restore.
  if (i < colliders_.size() && colliders_[i] == &c) {
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex = i;
    colliders_.pop_back();
  }
  c.worldIndex = SIZE_MAX;
}

void PhysicsWorld2D::Watch(Collider2D& c) {
  if (c.watchIndex != SIZE_MAX) return;
  c.watchIndex = watched_.size();
  watched_.push_back(&c);
}

void PhysicsWorld2D::Unwatch(Collider2D& c) {
  // An unwatched collider carries SIZE_MAX, which the range check turns away, so calling this
  // twice does no harm.
  size_t i = c.watchIndex;
  if (i >= watched_.size() || watched_[i] != &c) return;
  watched_[i] = watched_.back();
  watched_[i]->watchIndex = i;
  watched_.pop_back();
  c.watchIndex = SIZE_MAX;
}

void PhysicsWorld2D::Add(Joint2D& j) {
  // Joints keep no index, so a linear search guards against double registration.
  if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
}

void PhysicsWorld2D::Remove(Joint2D& j) {
  joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
}

// These queues may hold the same component twice. They store Refs, so an entry whose component has
// gone reads null and is skipped when the queue is worked off.
void PhysicsWorld2D::QueueSync(Collider2D& c) { dirtyColliders_.push_back(&c); }
void PhysicsWorld2D::QueueSync(Joint2D& j) { dirtyJoints_.push_back(&j); }
void PhysicsWorld2D::QueueMassUpdate(Rigidbody2D& b) { dirtyMass_.push_back(&b); }
void PhysicsWorld2D::QueueMove(Rigidbody2D& b) { movers_.push_back(&b); }
void PhysicsWorld2D::WaitForBody(Joint2D& j) { waitingJoints_.push_back(&j); }

void PhysicsWorld2D::QueuePairSearch(Collider2D& c) {
  if (c.pairSearchQueued) return;
  c.pairSearchQueued = true;
  pairSearches_.push_back(&c);
}

void PhysicsWorld2D::FindSwitchedOnPairs() {
  if (pairSearches_.empty()) return;
  // Touching the proxies once a step, however often the collider flipped in between.
  bool touched = false;
  for (auto& r : pairSearches_)
    if (Collider2D* c = r.Get()) {
      // Cleared before the switched-off test, so that a collider skipped now can queue again when
      // it is next switched on.
      c->pairSearchQueued = false;
      if (c->switchedOff()) continue;  // hit boxes are back off when the shot's trace is over
      // Refilter touches the fixture's broad-phase proxies, which makes Box2D look at their pairs
      // again although nothing moved.
      for (b2Fixture* f : c->fixtures()) f->Refilter();
      touched = touched || !c->fixtures().empty();
    }
  pairSearches_.clear();
  // The manager is the world's own, only handed out const.
  if (touched) const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

// Marks every collider under the body's object for a rebuild, which lets it find its body anew,
// and has the other registered bodies below measure their nesting again.
void PhysicsWorld2D::ReattachBelow(Rigidbody2D& b) {
  GameObject* g = b.gameObject();
  if (!g) return;
  std::vector<Collider2D*> below;
  g->GetComponentsInChildren(below, true);
  for (Collider2D* c : below) c->MarkDirty();
  std::vector<Rigidbody2D*> bodies;
  g->GetComponentsInChildren(bodies, true);
  for (Rigidbody2D* other : bodies)
    if (other != &b && other->inWorld) other->MeasureNesting(*this);
}

void PhysicsWorld2D::Sync() {
  // Rebuilding can lead back into Sync, and Box2D forbids creating or destroying anything during a
  // step. In both cases the queues keep their entries for a later call.
  if (syncing_ || locked()) return;
  if (dirtyBodies_.empty() && dirtyColliders_.empty() && dirtyMass_.empty() && dirtyJoints_.empty()) return;
  syncing_ = true;
  // Bodies first (colliders and joints need them), then shapes, masses and joints.
  while (!dirtyBodies_.empty() || !dirtyColliders_.empty()) {
    NoteShapesChanged();
    std::vector<Ref<Rigidbody2D>> bodies;
    // Swapping the queue into a local list lets the work below queue more without disturbing the
    // iteration; the outer loop runs until both queues stay empty.
    bodies.swap(dirtyBodies_);
    bool made = false;
    for (auto& r : bodies)
      if (Rigidbody2D* b = r.Get(); b && b->inWorld && !b->handle()) {
        b->CreateHandle(*this);
        made = true;
      }
    // Joints that found no body earlier get another try now that new ones exist. Joints are worked
    // off last, after all bodies and shapes.
    if (made && !waitingJoints_.empty()) {
      for (auto& j : waitingJoints_)
        if (Joint2D* joint = j.Get()) joint->MarkDirty();
      waitingJoints_.clear();
    }
    std::vector<Ref<Collider2D>> colliders;
    colliders.swap(dirtyColliders_);
    for (auto& r : colliders)
      if (Collider2D* c = r.Get(); c && c->dirty()) {
        // A collider that left the world after being queued must not get fixtures again, so only
        // its flag is cleared.
        if (c->inWorld)
          c->Rebuild(*this);
        else
          c->ClearDirty();
      }
  }
  // Waits until the loop above has settled all shapes, since Box2D derives a body's mass from its
  // fixtures.
  std::vector<Ref<Rigidbody2D>> masses;
  masses.swap(dirtyMass_);
  for (auto& r : masses)
    if (Rigidbody2D* b = r.Get(); b && b->handle()) b->ApplyMass();
  std::vector<Ref<Joint2D>> joints;
  joints.swap(dirtyJoints_);
  for (auto& r : joints)
    if (Joint2D* j = r.Get(); j && j->dirty()) j->Rebuild(*this);
  syncing_ = false;
}

// ---------------------------------------------------------------- step

void PhysicsWorld2D::OnFixedStep(float dt) { Step(dt); }

void PhysicsWorld2D::CheckMovedTransforms() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D* b = bodies_[i];
    if (!b->handle()) continue;
    if (b->IsDestroyed()) {
      // Destroyed this frame: it leaves the simulation now, its memory at the end of the frame.
      b->DestroyHandle(*this);
      continue;
    }
    // The write-back leaves every simulated body in step with its transform: a change now is code's.
    if (b->TransformChangedSinceSync()) {
      // Teleporting can reveal a new parent: if the depth goes from 1 to 3, the body must sort
      // after its new ancestors before the next write-back.
      int depth = b->depth;
      b->TeleportToTransform();
      if (b->depth != depth) orderDirty_ = true;
    }
  }
  // Layers and material values rarely change: look at them only when something did.
  bool refresh =
      GameObject::layerChangeCount() != layerChanges_ || PhysicsMaterial2D::changeCount() != materialChanges_;
  // Remembers the counters so that the walk over all colliders happens once per change, not once
  // per step.
  layerChanges_ = GameObject::layerChangeCount();
  materialChanges_ = PhysicsMaterial2D::changeCount();
  if (refresh)
    for (Collider2D* c : colliders_) c->RefreshFilterAndMaterial();
  // Index loop: leaving the list swaps the last entry into this place.
  for (size_t i = 0; i < watched_.size();) {
    Collider2D* c = watched_[i];
    if (c->IsDestroyed()) {
      c->DestroyFixtures(*this);
    } else if (c->ShapeMovedSinceBuild()) {
      c->RefreshAfterMove(*this);
    }
    // Advances only if c is still in this place. If A leaves [A, B, C], C moves to index 0 and
    // must be looked at before going on.
    if (i < watched_.size() && watched_[i] == c) ++i;
  }
  for (Joint2D* j : joints_)
    if (j->IsDestroyed() && j->handle()) j->DestroyHandle(*this);
}

void PhysicsWorld2D::SortBodies() {
  if (!orderDirty_) return;
  orderDirty_ = false;
  // Sorts by depth so that parents are written before children: depths 2, 0, 1 become 0, 1, 2.
  // Being stable, it keeps bodies of equal depth in their previous order.
  std::stable_sort(bodies_.begin(), bodies_.end(), [](Rigidbody2D* a, Rigidbody2D* b) { return a->depth < b->depth; });
  for (size_t i = 0; i < bodies_.size(); ++i) {
    bodies_[i]->worldIndex = i;
    // The sort moved only bodies_, so each slot is filled again from the body now at its index.
    slots_[i] = {bodies_[i]->handle(), bodies_[i]->underBody};
  }
}

void PhysicsWorld2D::WriteBack() {
  SortBodies();
  Rigidbody2D::ParentCache parent;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    const Slot& s = slots_[i];
    b2Body* h = s.handle;
    // The slot answers this without touching the component, which keeps the pass cheap for bodies
    // that need no write.
    if (!h || !h->IsEnabled()) continue;
    if (!h->IsAwake() || h->GetType() == b2_staticBody) {
      // A resting body keeps its own world pose when a body above it has just carried its
      // transform along; otherwise the next step would take that for a move by code, teleport it
      // and wake it. Parents come first, so the pose written here is final.
      if (s.underBody)
        if (Rigidbody2D* b = bodies_[i]; !b->IsDestroyed() && b->TransformChangedSinceSync()) b->WritePose(&parent);
      continue;
    }
    Rigidbody2D* b = bodies_[i];
    if (b->IsDestroyed()) continue;
    // The order matters: repair first, so that no non-finite pose reaches a transform, then write,
    // then remember the result so that the next step does not mistake it for a move by code.
    b->RestoreIfBroken();
    b->WritePose(&parent);
    b->RememberPose();
  }
}

void PhysicsWorld2D::Step(float dt) {
  // Also refuses to nest: a call made while Box2D is inside a step returns at once.
  if (!std::isfinite(dt) || dt <= 0 || locked()) return;
  lastDt_ = dt;
  // The first Sync gives new bodies their handles, without which the transform check skips them;
  // the second applies whatever that check queued.
  Sync();
  CheckMovedTransforms();
  Sync();
  std::vector<Ref<Rigidbody2D>> movers;
  // The local list serves both halves, applying the moves before the step and ending them after
  // it, while a move queued in between lands in movers_ for the next step.
  movers.swap(movers_);
  for (auto& r : movers)
    if (Rigidbody2D* b = r.Get()) b->ApplyPendingMove(dt);
  // Must follow the syncs, which may replace fixtures, and precede the step, so that the pairs
  // found can begin contact in it.
  FindSwitchedOnPairs();
  world_->Step(dt, velocityIterations, positionIterations);
  NoteShapesChanged();
  ++steps_;
  for (auto& r : movers)
    if (Rigidbody2D* b = r.Get()) b->EndPendingMove();
  // Poses go out before any joint or contact handler runs, so game code reads transforms that
  // match the finished step.
  WriteBack();
  BreakOverloadedJoints(dt);
  contacts_->Deliver();
}

void PhysicsWorld2D::BreakOverloadedJoints(float dt) {
  std::vector<Ref<Joint2D>> broken;
  // Collected first and handled afterwards, because a handler may add or remove joints while
  // joints_ is being walked.
  for (Joint2D* j : joints_)
    if (j->Overloaded(dt)) broken.emplace_back(j);
  for (auto& r : broken) {
    Joint2D* j = r.Get();
    if (!j) continue;
    j->DestroyHandle(*this);
    j->onJointBreak.Invoke(j);
    // The handler may have destroyed the joint itself, so the Ref is read again before destroying
    // it here.
    if ((j = r.Get())) engine::Destroy(j);
  }
}

// ---------------------------------------------------------------- queries

namespace {

class RayAll : public b2RayCastCallback {
 public:
  explicit RayAll(RayHitCollector& hits) : hits_(hits) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    // Neither value shortens the ray: 1 goes on at full length and -1 skips this fixture.
    // Returning the fraction would clip the ray and lose the hits farther away.
    return hits_.Report(f, point, normal, fraction) ? 1 : -1;
  }

 private:
  RayHitCollector& hits_;
};

bool QueryFinite(Vector2 v, const char* what) {
  if (v.IsFinite()) return true;
  WarnNonFinite(what, "the physics world");
  return false;
}

}  // namespace

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                     uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  RaycastAll(origin, direction, distance, layerMask, hits);
  return hits;
}

void PhysicsWorld2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                                std::vector<RaycastHit2D>& hits) {
  // Cleared before the checks, so a refused query leaves an empty list, not the hits of the last
  // call.
  hits.clear();
  if (!QueryFinite(origin, "Physics2D.Raycast origin") || !QueryFinite(direction, "Physics2D.Raycast direction"))
    return;
  // Tested apart from the vectors because an infinite distance is allowed; only NaN is refused.
  if (std::isnan(distance)) {
    WarnNonFinite("Physics2D.Raycast distance", "the physics world");
    return;
  }
  Sync();
  Vector2 dir = direction.Normalized();
  if (dir.SqrMagnitude() == 0) return;
  // Infinity becomes a finite 1e6 so that the end point can be computed, and a negative length
  // such as -3 becomes 0, which leaves only the colliders containing the origin.
  float length = std::isinf(distance) ? 1e6f : std::max(0.0f, distance);
  RayHitCollector collector(layerMask, *rayScratch_);
  // Box2D needs a ray with some length, so a zero-length query skips the cast and relies on the
  // overlap test below.
  if (length > 0) {
    RayAll cb(collector);
    world_->RayCast(&cb, ToB2(origin), ToB2(origin + dir * length));
  }
  // Colliders that contain the origin are hit at once (Box2D's ray skips them).
  OverlapPointAll(origin, layerMask, rayOverlaps_);
  collector.Finish(rayOverlaps_, origin, dir, length, hits);
}

RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> all = RaycastAll(origin, direction, distance, layerMask);
  // The list comes nearest first, so the front is the closest hit. With no hit, the default value
  // has a null collider and tests false.
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 point, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  OverlapPointAll(point, layerMask, out);
  return out;
}

void PhysicsWorld2D::OverlapPointAll(Vector2 point, uint32_t layerMask, std::vector<Collider2D*>& out) {
  out.clear();
  if (!QueryFinite(point, "Physics2D.OverlapPoint")) return;
  Sync();
  std::vector<b2Fixture*>& found = pointFixtures_;
  found.clear();
  AabbCollect cb(found);
  b2AABB box;
  // The broad phase takes a box, so the point gets a margin: x = 2 searches 1.9999 to 2.0001.
  // TestPoint below then decides on the exact point.
  box.lowerBound = ToB2(point - Vector2{1e-4f, 1e-4f});
  box.upperBound = ToB2(point + Vector2{1e-4f, 1e-4f});
  world_->QueryAABB(&cb, box);
  for (b2Fixture* f : found) {
    Collider2D* c = ColliderOf(f);
    // One collider can own several fixtures; it is listed once, and the cheap checks come before
    // the geometry test.
    if (!AcceptsQuery(c, layerMask) || std::find(out.begin(), out.end(), c) != out.end()) continue;
    if (f->TestPoint(ToB2(point))) out.push_back(c);
  }
}

namespace {
// Overlap of a query shape with every accepted fixture whose box touches the query's box.
std::vector<Collider2D*> OverlapShape(b2World& world, const b2Shape& shape, const b2Transform& xf, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  b2AABB box;
  // The boxes only narrow the search: a circle's box also reaches into corners the circle misses,
  // so each candidate is tested against the real shape below.
  shape.ComputeAABB(&box, xf, 0);
  std::vector<b2Fixture*> found;
  AabbCollect cb(found);
  world.QueryAABB(&cb, box);
  for (b2Fixture* f : found) {
    Collider2D* c = ColliderOf(f);
    if (!AcceptsQuery(c, layerMask) || std::find(out.begin(), out.end(), c) != out.end()) continue;
    const b2Shape* s = f->GetShape();
    // A chain shape has one child per segment; the first child that overlaps settles it for the
    // whole collider.
    for (int32 i = 0; i < s->GetChildCount(); ++i)
      if (b2TestOverlap(&shape, 0, s, i, xf, f->GetBody()->GetTransform())) {
        out.push_back(c);
        break;
      }
  }
  return out;
}
}  // namespace

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask) {
  if (!QueryFinite(center, "Physics2D.OverlapCircle") || !std::isfinite(radius)) {
    if (!std::isfinite(radius)) WarnNonFinite("Physics2D.OverlapCircle radius", "the physics world");
    return {};
  }
  // A circle without area is treated as its centre point.
  if (radius <= 0) return OverlapPointAll(center, layerMask);
  Sync();
  b2CircleShape s;
  s.m_radius = radius;
  b2Transform xf;
  // The shape's own centre stays at its default of zero; the transform alone places it.
  xf.Set(ToB2(center), 0);
  return OverlapShape(*world_, s, xf, layerMask);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, uint32_t layerMask) {
  if (!QueryFinite(center, "Physics2D.OverlapBox") || !QueryFinite(size, "Physics2D.OverlapBox size") ||
      !std::isfinite(angle)) {
    if (!std::isfinite(angle)) WarnNonFinite("Physics2D.OverlapBox angle", "the physics world");
    return {};
  }
  // Half extents, with the sign dropped: a size of (-2, 4) gives (1, 2).
  Vector2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  // If either half extent is below Box2D's tolerance, the box is too thin for a polygon and only
  // its centre is tested.
  if (h.x < b2_linearSlop || h.y < b2_linearSlop) return OverlapPointAll(center, layerMask);
  Sync();
  b2PolygonShape s;
  s.SetAsBox(h.x, h.y);
  // Box2D gives polygons a thin skin by default; without it the query covers exactly the requested
  // box.
  s.m_radius = 0;
  b2Transform xf;
  // Angles arrive in degrees and Box2D wants radians, so 90 becomes about 1.571.
  xf.Set(ToB2(center), angle * mathf::kDeg2Rad);
  return OverlapShape(*world_, s, xf, layerMask);
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  // The first in the order Box2D's box query found them, which says nothing about distance or
  // drawing order.
  return all.empty() ? nullptr : all.front();
}

Collider2D* PhysicsWorld2D::OverlapCircle(Vector2 center, float radius, uint32_t layerMask) {
  auto all = OverlapCircleAll(center, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

Collider2D* PhysicsWorld2D::OverlapBox(Vector2 center, Vector2 size, float angle, uint32_t layerMask) {
  auto all = OverlapBoxAll(center, size, angle, layerMask);
  return all.empty() ? nullptr : all.front();
}

// Looks the module up with FindModule where Current() uses GetModule, so callers must expect null
// even while an engine is running.
PhysicsWorld2D* WorldOrNull() {
  Engine* e = Engine::Current();
  return e ? e->FindModule<PhysicsWorld2D>() : nullptr;
}

}  // namespace engine
