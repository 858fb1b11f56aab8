// PlayerActor: the sword-mode character's body. It walks only while standing on a wall or while
// its sword touches something (no air control otherwise), faces the way it walks, and tells its
// animator "Move" and "Air". Reset parks it (kinematic, not alive) for the menu; Init brings it
// to life at a place.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class PlayerActor : public engine::Component {
  ENGINE_COMPONENT(PlayerActor)
 public:
  engine::Ref<engine::Rigidbody2D> rigidBody;
  engine::Ref<engine::Collider2D> collider;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SpriteRenderer> renderer;
  bool isAlive = false;
  bool isGrounded = true;
  float moveDir = 0;

  void Init(engine::Vector3 pos);
  void Reset(engine::Vector3 pos);
  void Move(float dir);
  // Facing right unless the last walk went left.
  bool facingRight() const;

 private:
  void Place(engine::Vector3 pos);
};

// The trigger at the character's feet: walls under it ground the character.
class PlayerTrigger : public engine::Component, public engine::ITrigger2DListener {
  ENGINE_COMPONENT(PlayerTrigger)
 public:
  engine::Ref<PlayerActor> actor;

  void OnTriggerEnter2D(engine::Collider2D* other) override { Touch(other, true); }
  void OnTriggerStay2D(engine::Collider2D* other) override { Touch(other, true); }
  void OnTriggerExit2D(engine::Collider2D* other) override { Touch(other, false); }

 private:
  void Touch(engine::Collider2D* other, bool grounded);
};

}  // namespace game
