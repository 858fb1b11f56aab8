// RigidbodyRender: binds one ragdoll body to the sprite that draws it. While the creature is
// animated the body sleeps (simulation and colliders off) and the sprite follows the animation;
// once it is a ragdoll the body is put where the sprite was and from then on carries the sprite.
// The bodies live `slideRagdoll` below their sprites: the creature's height above the floor at the
// moment it fell, so a creature that died on a step still lands on the floor's physics.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class RigidbodyRender {
 public:
  RigidbodyRender(engine::Rigidbody2D* body, engine::SpriteRenderer* spriteRender, engine::Transform* zombie,
                  float floorPosition);

  engine::Ref<engine::Rigidbody2D> body;
  engine::Ref<engine::Transform> render;
  engine::Ref<engine::SpriteRenderer> spriteRender;
  engine::Ref<engine::Transform> zombie;
  float floorPosition = 0;
  engine::Vector3 slideRagdoll{};
  std::vector<engine::Ref<engine::Collider2D>> collidersBody;

  // Animated state: the body stops simulating and its colliders switch off.
  void Disable();
  // Ragdoll state: the body takes the sprite's pose (when it was asleep) and simulates; the body
  // goes under bodyParent and the sprite under renderParent (null: the scene's root).
  void Enable(engine::Transform* renderParent, engine::Transform* bodyParent);
  // While the body simulates, the sprite takes its pose.
  void Update();
};

}  // namespace game
