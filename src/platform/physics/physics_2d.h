// Physics2D: the static front of the 2D physics world: gravity, the layer collision matrix and the
// queries. Every call goes to the current engine's PhysicsWorld2D; without an engine, queries
// find nothing. Non-finite arguments are refused with a warning and find nothing.
#pragma once

#include <limits>
#include <vector>

#include "platform/core/layers.h"
#include "platform/physics/physics_types.h"

namespace engine {

class Collider2D;

struct Physics2D {
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Rays and overlaps see every layer except "Ignore Raycast" by default.
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

  static Vector2 gravity();
  static void set_gravity(Vector2 g);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers);
  // Into `out`, reusing its storage (many rays in a row allocate nothing).
  static void RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                         std::vector<RaycastHit2D>& out);
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = kDefaultRaycastLayers);
  static void OverlapPointAll(Vector2 point, uint32_t layerMask, std::vector<Collider2D*>& out);
  static Collider2D* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                   uint32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                uint32_t layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
