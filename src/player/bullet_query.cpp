/*
 * Answers bullet ray and point queries from the physics world, through the fan opened by BeginShot
 * when they start at its origin and through Physics2D otherwise.
 */
#include "player/bullet_query.h"

#include "platform/physics/physics_2d.h"

namespace game {

void PhysicsBulletQuery::RaycastAll(engine::Vector2 origin, engine::Vector2 direction, float distance,
                                    uint32_t layerMask, std::vector<engine::RaycastHit2D>& out) {
  // A ray from another point, or one cast outside a shot, still gets its answer.
  if (fan_.open() && origin == fan_.origin())
    fan_.Cast(direction, distance, layerMask, out);
  else
    engine::Physics2D::RaycastAll(origin, direction, distance, layerMask, out);
}

void PhysicsBulletQuery::BeginShot(engine::Vector2 origin, engine::Vector2 boxMin, engine::Vector2 boxMax) {
  fan_.Begin(origin, boxMin, boxMax);
}

void PhysicsBulletQuery::EndShot() { fan_.End(); }

void PhysicsBulletQuery::OverlapPointAll(engine::Vector2 point, uint32_t layerMask,
                                         std::vector<engine::Collider2D*>& out) {
  if (fan_.open() && point == fan_.origin())
    fan_.OverlapOrigin(layerMask, out);
  else
    engine::Physics2D::OverlapPointAll(point, layerMask, out);
}

PhysicsBulletQuery& PhysicsBulletQuery::Instance() {
  // Built on the first call; the fan's open state is common to all users of Instance.
  static PhysicsBulletQuery query;
  return query;
}

}  // namespace game
