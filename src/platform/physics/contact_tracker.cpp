/*
 * Counts the touching fixture contacts of a collider pair and turns changes in that count into
 * listener calls. Begin and End only update the pair's record; Deliver then compares the count
 * with what was already reported, queues Enter, Stay or Exit, and hands the queue to Send. Calls
 * go out after the scan over pairs_ is done, so a listener never runs while that list is being
 * edited. Send works out the receivers of both sides afresh, since an earlier call may have
 * changed them.
 */
#include "platform/physics/contact_tracker.h"

#include <exception>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/guard.h"
#include "platform/core/log.h"
#include "platform/physics/box2d_bridge.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody_2d.h"

namespace engine {

namespace {

constexpr uint8_t kCollisionBit = 1, kTriggerBit = 2;

// The smaller id goes in the upper half, so both orders give one key: (7, 3) and (3, 7) both
// become 3 << 32 | 7. The casts through uint32_t keep a negative id from spreading its sign bits
// over the other half.
uint64_t KeyOf(int32_t a, int32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// Which listener kinds an object has. Only making or freeing a listener can change the answer, and
// both bump the generation, so the cached flags hold until then.
uint8_t ListenersOf(const GameObject* g, Collider2D::ListenerCache& cache) {
  uint64_t gen = detail::ListenerGeneration();
  if (cache.object == g && cache.generation == gen) return cache.flags;
  uint8_t flags = 0;
  for (auto& c : g->components()) {
    if (dynamic_cast<ICollision2DListener*>(c.get())) flags |= kCollisionBit;
    if (dynamic_cast<ITrigger2DListener*>(c.get())) flags |= kTriggerBit;
  }
  // The object is part of the cache entry because a collider can come under another body, which
  // makes listenersBody describe a different object while the generation stays the same.
  cache = {gen, g, flags};
  return flags;
}

bool Live(const GameObject* g) { return g && !g->IsDestroyed() && g->activeInHierarchy(); }

// The targets are gathered before the first call, so components added by a listener wait for the
// next event. Liveness is asked again before each call: a listener that deactivates the object
// silences those after it.
template <class I, class F>
void CallAll(GameObject* g, const char* what, F&& fn) {
  std::vector<I*> targets;
  g->GetComponents(targets);
  for (I* t : targets) {
    auto* c = dynamic_cast<Component*>(t);
    if (!c || c->IsDestroyed() || !Live(g)) continue;
    Guarded(c->TypeName(), what, [&] { fn(*t); });
  }
}

// Contact points between two colliders, seen from `self` (normals point towards it).
void FillContacts(Collider2D& self, Collider2D& other, Collision2D& out) {
  if (self.fixtures().empty()) return;
  b2Body* body = self.fixtures().front()->GetBody();
  // The list covers the whole body, including contacts of its other colliders, so both ends must
  // match. A collider with several fixtures can match more than once, and the points add up.
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    Collider2D* ca = ColliderOf(c->GetFixtureA());
    Collider2D* cb = ColliderOf(c->GetFixtureB());
    bool selfIsA = ca == &self && cb == &other;
    if (!selfIsA && !(cb == &self && ca == &other)) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    const b2Manifold* m = c->GetManifold();
    Vector2 n = FromB2(wm.normal);  // from A to B
    // Box2D's normal runs from A to B. When self is A it points away from self and is turned
    // round.
    if (selfIsA) n = -n;
    for (int32 i = 0; i < m->pointCount; ++i)
      out.contacts.push_back(
          {FromB2(wm.points[i]), n, wm.separations[i], m->points[i].normalImpulse, m->points[i].tangentImpulse});
  }
  Rigidbody2D* rs = self.attachedRigidbody();
  Rigidbody2D* ro = other.attachedRigidbody();
  // The velocities are compared at the first contact point, or at self's position when nothing
  // touches. A side without a body counts as standing still.
  Vector2 at = out.contacts.empty() ? Vector2(self.transform()->position()) : out.contacts.front().point;
  Vector2 vs = rs ? rs->GetPointVelocity(at) : Vector2{};
  Vector2 vo = ro ? ro->GetPointVelocity(at) : Vector2{};
  out.relativeVelocity = vo - vs;
}

// The objects that hear about `self`: its own and its body's (when the body sits above it).
struct Receivers {
  GameObject* own = nullptr;
  GameObject* body = nullptr;
};

// Whether anyone on the collider's object or its body's object listens (live or not).
bool AnyListener(Collider2D& self, uint8_t bit) {
  GameObject* g = self.gameObject();
  if (g && (ListenersOf(g, self.listenersOwn) & bit)) return true;
  Rigidbody2D* rb = self.attachedRigidbody();
  GameObject* bg = rb ? rb->gameObject() : nullptr;
  return bg && bg != g && (ListenersOf(bg, self.listenersBody) & bit);
}

// Unlike AnyListener, this leaves out objects that are inactive or destroyed now. The body's
// object is listed only when it differs from the collider's own, so a listener there is not called
// twice.
Receivers ReceiversOf(Collider2D& self, uint8_t bit) {
  Receivers r;
  GameObject* g = self.gameObject();
  if (g && (ListenersOf(g, self.listenersOwn) & bit) && Live(g)) r.own = g;
  Rigidbody2D* rb = self.attachedRigidbody();
  GameObject* bg = rb ? rb->gameObject() : nullptr;
  if (bg && bg != g && (ListenersOf(bg, self.listenersBody) & bit) && Live(bg)) r.body = bg;
  return r;
}

}  // namespace

// The returned pointer points into pairs_ and holds only until that vector grows or shrinks. The
// trigger kind is fixed by the fixtures that create the record.
ContactTracker::Pair* ContactTracker::Find(b2Fixture* fa, b2Fixture* fb, bool create) {
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b || a == b) return nullptr;
  uint64_t key = KeyOf(a->GetInstanceID(), b->GetInstanceID());
  auto it = index_.find(key);
  if (it != index_.end()) return &pairs_[it->second];
  if (!create) return nullptr;
  index_.emplace(key, static_cast<uint32_t>(pairs_.size()));
  Pair p;
  p.a = a;
  p.b = b;
  p.rawA = a;
  p.rawB = b;
  p.key = key;
  p.trigger = fa->IsSensor() || fb->IsSensor();
  pairs_.push_back(std::move(p));
  return &pairs_.back();
}

void ContactTracker::Begin(b2Fixture* a, b2Fixture* b) {
  Pair* p = Find(a, b, true);
  if (!p) return;
  // Only the first touch of an unreported pair records the approach. A pair that parts and touches
  // again between two deliveries keeps delivered set, so it continues with Stay instead of a
  // second Enter.
  if (p->touching++ == 0 && !p->delivered) {
    // Read-only inside the step: the velocities before the solver separates the two.
    Vector2 va = FromB2(a->GetBody()->GetLinearVelocity()), vb = FromB2(b->GetBody()->GetLinearVelocity());
    // The key ignores order, so fixture a may belong to the pair's b; the id check keeps the
    // result as b minus a.
    p->approach = ColliderOf(a)->GetInstanceID() == p->a.raw_id() ? vb - va : va - vb;
  }
}

// The record stays at zero touches until Deliver, which still needs it to report the Exit.
void ContactTracker::End(b2Fixture* a, b2Fixture* b) {
  if (Pair* p = Find(a, b, false))
    if (p->touching > 0) --p->touching;
}

void ContactTracker::Deliver() {
  if (delivering_) return;
  delivering_ = true;
  events_.clear();
  for (size_t i = 0; i < pairs_.size();) {
    Pair& p = pairs_[i];
    if (p.touching > 0) {
      // Most touching pairs (bodies resting on the floor) have nobody listening: skip them cheaply.
      uint64_t gen = detail::ListenerGeneration();
      if (p.listenerGeneration != gen) {
        uint8_t bit = p.trigger ? kTriggerBit : kCollisionBit;
        p.listeners = AnyListener(*p.rawA, bit) || AnyListener(*p.rawB, bit);
        p.listenerGeneration = gen;
      }
      if (p.listeners) events_.push_back({p.a, p.b, p.delivered ? Kind::Stay : Kind::Enter, p.trigger, p.approach});
      // Set even when nobody listens, so a listener added during a lasting touch starts with Stay,
      // not Enter.
      p.delivered = true;
      ++i;
      continue;
    }
    if (p.delivered) events_.push_back({p.a, p.b, Kind::Exit, p.trigger, {}});
    // Forget the pair: swap the last one into its place.
    index_.erase(p.key);
    // With three pairs and the first one ended, the third moves to place 0 and its index entry
    // follows. i stays put so that the moved pair is looked at next.
    if (i + 1 != pairs_.size()) {
      pairs_[i] = std::move(pairs_.back());
      index_[pairs_[i].key] = static_cast<uint32_t>(i);
    }
    pairs_.pop_back();
  }
  // Listeners may change the world; pairs they end or begin are seen after the next step.
  std::vector<Event> events;
  events.swap(events_);
  for (const Event& e : events) Send(e);
  // Handing the vector back keeps its capacity for the next delivery.
  events.swap(events_);
  delivering_ = false;
}

void ContactTracker::Send(const Event& e) {
  Collider2D* a = e.a.Get();
  Collider2D* b = e.b.Get();
  if (!a && !b) return;
  static const char* const kCollisionNames[] = {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"};
  static const char* const kTriggerNames[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
  int k = static_cast<int>(e.kind);
  for (int side = 0; side < 2; ++side) {
    // Resolved again for each side, because listeners of the first side may have destroyed the
    // second collider.
    Collider2D* self = side == 0 ? e.a.Get() : e.b.Get();
    const Ref<Collider2D>& otherRef = side == 0 ? e.b : e.a;
    if (!self) continue;
    if (e.trigger) {
      Receivers r = ReceiversOf(*self, kTriggerBit);
      for (GameObject* g : {r.own, r.body}) {
        if (!g) continue;
        CallAll<ITrigger2DListener>(g, kTriggerNames[k], [&](ITrigger2DListener& l) {
          Collider2D* other = otherRef.Get();
          if (e.kind == Kind::Enter)
            l.OnTriggerEnter2D(other);
          else if (e.kind == Kind::Stay)
            l.OnTriggerStay2D(other);
          else
            l.OnTriggerExit2D(other);
        });
      }
      continue;
    }
    Receivers r = ReceiversOf(*self, kCollisionBit);
    if (!r.own && !r.body) continue;
    Collision2D c;
    c.collider = otherRef;
    c.otherCollider = self;
    Collider2D* other = otherRef.Get();
    c.rigidbody = other ? other->attachedRigidbody() : nullptr;
    c.otherRigidbody = self->attachedRigidbody();
    if (other && e.kind != Kind::Exit) FillContacts(*self, *other, c);
    // The approach was taken before the solver and replaces the velocity from FillContacts. If a
    // falls at (0, -5) onto a resting b, approach is (0, 5): a's listeners get (0, 5), b's get (0,
    // -5).
    if (e.kind == Kind::Enter) c.relativeVelocity = side == 0 ? e.approach : -e.approach;
    for (GameObject* g : {r.own, r.body}) {
      if (!g) continue;
      CallAll<ICollision2DListener>(g, kCollisionNames[k], [&](ICollision2DListener& l) {
        if (e.kind == Kind::Enter)
          l.OnCollisionEnter2D(c);
        else if (e.kind == Kind::Stay)
          l.OnCollisionStay2D(c);
        else
          l.OnCollisionExit2D(c);
      });
    }
  }
}

}  // namespace engine
