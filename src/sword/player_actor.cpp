/*
 * Moves the player's body and keeps its sprite and animator in step. Init brings the actor to life
 * at a position with a dynamic body; Reset parks it there with a kinematic one, after which Move
 * does nothing until isAlive is set again. PlayerTrigger supplies the isGrounded flag that Move
 * reads.
 */
#include "sword/player_actor.h"

#include "platform/core/game_object.h"
#include "sword/player_controller.h"
#include "sword/sword.h"

namespace game {

void PlayerActor::Place(engine::Vector3 pos) {
  engine::Rigidbody2D* body = rigidBody.Get();
  if (!body) {
    transform()->SetPosition(pos);
    return;
  }
  body->set_position(pos);
  // Speed and spin are cleared, or the body would carry them on from its new place.
  body->set_velocity({0, 0});
  body->set_angularVelocity(0);
}

void PlayerActor::Init(engine::Vector3 pos) {
  isAlive = true;
  if (engine::Rigidbody2D* body = rigidBody.Get()) body->set_bodyType(engine::RigidbodyType2D::Dynamic);
  Place(pos);
}

void PlayerActor::Reset(engine::Vector3 pos) {
  isAlive = false;
  moveDir = 0;
  if (engine::SpriteRenderer* r = renderer.Get()) r->set_flipX(false);
  if (engine::Rigidbody2D* body = rigidBody.Get()) body->set_bodyType(engine::RigidbodyType2D::Kinematic);
  Place(pos);
  if (engine::Animator* a = animator.Get()) {
    a->SetBool("Move", false);
    a->SetBool("Air", false);
  }
}

bool PlayerActor::facingRight() const {
  const engine::SpriteRenderer* r = renderer.Get();
  return !r || !r->flipX();
}

void PlayerActor::Move(float dir) {
  if (!isAlive) return;
  PlayerController* pc = PlayerController::Instance.Get();
  const Sword* sword = pc ? pc->sword.Get() : nullptr;
  const bool swordHit = sword && sword->isHit;
  // In mid-air the player can steer only while the sword is hitting something.
  if (!isGrounded && !swordHit) return;
  if (engine::Rigidbody2D* body = rigidBody.Get()) {
    const float speed = pc ? pc->move_Speed : 10.0f;
    // Only x is replaced, so a fall goes on: at speed 10, dir -1 gives x -10 with y unchanged.
    body->set_velocity({speed * dir, body->velocity().y});
  }
  moveDir = dir;
  if (engine::SpriteRenderer* r = renderer.Get()) {
    // A dir of 0 matches neither test, so the player keeps facing the way last walked.
    if (dir < 0) r->set_flipX(true);
    if (dir > 0) r->set_flipX(false);
  }
  if (engine::Animator* a = animator.Get()) {
    a->SetBool("Move", moveDir != 0);
    a->SetBool("Air", swordHit && !isGrounded);
  }
}

void PlayerTrigger::Touch(engine::Collider2D* other, bool grounded) {
  if (!other || !other->gameObject() || !other->gameObject()->CompareTag("Wall")) return;
  if (PlayerActor* a = actor.Get()) a->isGrounded = grounded;
}

}  // namespace game
