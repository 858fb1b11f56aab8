/*
 * Turns the collider reference held by ray hits and collisions into the body, object or transform
 * behind it, giving null once that collider is gone; a hit tests true while its collider resolves.
 */
#include "platform/physics/physics_types.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"

namespace engine {

namespace detail {
uint64_t& ListenerGeneration() {
  // A function-local static gives all listeners one shared counter, ready before its first use.
  static uint64_t generation = 0;
  return generation;
}
}  // namespace detail

RaycastHit2D::operator bool() const { return collider.Get() != nullptr; }

Rigidbody2D* RaycastHit2D::rigidbody() const {
  Collider2D* c = collider.Get();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
  Collider2D* c = collider.Get();
  return c ? c->transform() : nullptr;
}

GameObject* Collision2D::gameObject() const {
  Collider2D* c = collider.Get();
  return c ? c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
  Collider2D* c = collider.Get();
  return c ? c->transform() : nullptr;
}

}  // namespace engine
