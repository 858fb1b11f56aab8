/*
 * Forwards static physics calls to the current PhysicsWorld2D and supplies a fallback result when
 * there is none. The world is looked up again on each call and nothing is cached, so calls follow
 * whichever world is current. Setters do nothing without a world, and their values are not saved
 * for a later one.
 */
#include "platform/physics/physics_2d.h"

#include "platform/physics/physics_world_2d.h"

namespace engine {

Vector2 Physics2D::gravity() {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  // Without a world this reports the usual earth gravity, even after a set_gravity call that had
  // no world to reach.
  return w ? w->gravity() : Vector2{0, -9.81f};
}

void Physics2D::set_gravity(Vector2 g) {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->set_gravity(g);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  // Without a world no pair counts as ignored.
  return w && w->GetIgnoreLayerCollision(a, b);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  // Without a world the caller gets a default-constructed hit.
  return w ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  return w ? w->RaycastAll(origin, direction, distance, layerMask) : std::vector<RaycastHit2D>{};
}

void Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                           std::vector<RaycastHit2D>& out) {
  // Cleared before the world lookup, so hits from an earlier call do not survive when there is no
  // world.
  out.clear();
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->RaycastAll(origin, direction, distance, layerMask, out);
}

void Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask, std::vector<Collider2D*>& out) {
  // As in RaycastAll, old results go first, whether or not a world exists.
  out.clear();
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->OverlapPointAll(point, layerMask, out);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  // Null can mean that nothing was hit or that there is no world; callers cannot tell which.
  return w ? w->OverlapPoint(point, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  return w ? w->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t layerMask) {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  return w ? w->OverlapCircle(center, radius, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask) {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  return w ? w->OverlapCircleAll(center, radius, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, uint32_t layerMask) {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  // The angle and size are passed on unchanged; this layer does no checks or conversion.
  return w ? w->OverlapBox(center, size, angle, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, uint32_t layerMask) {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  return w ? w->OverlapBoxAll(center, size, angle, layerMask) : std::vector<Collider2D*>{};
}

}  // namespace engine
