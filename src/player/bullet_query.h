// IBulletQuery: the two physics questions a bullet trace asks (every collider along a ray, every
// collider containing a point). The tracer speaks only to this, so tests can feed it hand-made hit
// lists; PhysicsBulletQuery answers from the engine's physics world, a shot's rays through one fan.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/ray_fan.h"

namespace game {

class IBulletQuery {
 public:
  virtual ~IBulletQuery() = default;
  // All hits nearest first, into `out` (cleared first).
  virtual void RaycastAll(engine::Vector2 origin, engine::Vector2 direction, float distance, uint32_t layerMask,
                          std::vector<engine::RaycastHit2D>& out) = 0;
  virtual void OverlapPointAll(engine::Vector2 point, uint32_t layerMask, std::vector<engine::Collider2D*>& out) = 0;
  // A shot's rays all start at `origin` and stay inside the box until EndShot: the query may
  // prepare for them. Answers never depend on it.
  virtual void BeginShot(engine::Vector2 /*origin*/, engine::Vector2 /*boxMin*/, engine::Vector2 /*boxMax*/) {}
  virtual void EndShot() {}
};

class PhysicsBulletQuery : public IBulletQuery {
 public:
  void RaycastAll(engine::Vector2 origin, engine::Vector2 direction, float distance, uint32_t layerMask,
                  std::vector<engine::RaycastHit2D>& out) override;
  void OverlapPointAll(engine::Vector2 point, uint32_t layerMask, std::vector<engine::Collider2D*>& out) override;
  void BeginShot(engine::Vector2 origin, engine::Vector2 boxMin, engine::Vector2 boxMax) override;
  void EndShot() override;
  static PhysicsBulletQuery& Instance();

 private:
  engine::RayFan fan_;
};

}  // namespace game
