// Value types of the 2D physics layer: body types, force modes, ray hits, contacts, and the
// interfaces components implement to hear about collisions and triggers. Angles are degrees.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: a continuous force applied over the next step. Impulse: an instant change of momentum.
enum class ForceMode2D { Force, Impulse };

// One hit of a ray query. A ray that starts inside a collider reports that collider at the origin
// (distance 0, normal opposite to the ray).
struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // distance / ray length
  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
  explicit operator bool() const;
};

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;  // points from the other collider towards this one
  float separation = 0;
  float normalImpulse = 0;
  float tangentImpulse = 0;
};

// What a component hears about one collider pair. "collider" is the other one, "otherCollider"
// the receiver's own (the naming the game code expects).
struct Collision2D {
  Ref<Collider2D> collider;
  Ref<Collider2D> otherCollider;
  Ref<Rigidbody2D> rigidbody;
  Ref<Rigidbody2D> otherRigidbody;
  Vector2 relativeVelocity;  // other's velocity minus own at the first contact point
  std::vector<ContactPoint2D> contacts;
  GameObject* gameObject() const;
  Transform* transform() const;
};

// Generation of listener objects: bumps whenever a listener is made or freed, so the world can
// cache "this object has no listeners" cheaply and still never miss one.
namespace detail {
uint64_t& ListenerGeneration();
struct ListenerCounter {
  ListenerCounter() { ++ListenerGeneration(); }
  ListenerCounter(const ListenerCounter&) { ++ListenerGeneration(); }
  ListenerCounter& operator=(const ListenerCounter&) = default;
  ~ListenerCounter() { ++ListenerGeneration(); }
};
}  // namespace detail

// Implemented by components that want solid-contact callbacks. Called after the step that saw
// the change, on every such component of both objects (and of the bodies' objects when the
// collider sits on a child of its body), only while the component is live.
class ICollision2DListener : private detail::ListenerCounter {
 public:
  virtual ~ICollision2DListener() = default;
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

// The same for trigger overlaps; the argument is the other collider (it may already read null on
// exit when the other side was destroyed).
class ITrigger2DListener : private detail::ListenerCounter {
 public:
  virtual ~ITrigger2DListener() = default;
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

}  // namespace engine
