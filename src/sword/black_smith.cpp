/*
 * Keeps a single BlackSmith reachable through Instance and switches his bubble, and flips a
 * character's picture by the player's position.
 */
#include "sword/black_smith.h"

#include "platform/core/engine.h"
#include "sword/player_controller.h"

namespace game {

void BlackSmith::Awake() {
  if (Instance && Instance.Get() != this) {
    engine::Destroy(gameObject());
    // Returning here keeps Instance pointing at the first one.
    return;
  }
  Instance = this;
}

void BlackSmith::Show_Dialog(std::optional<std::string> msg) {
  if (msg)
    if (engine::Text* t = text_Dialog.Get()) t->text = *msg;
  if (engine::GameObject* b = obj_Dialog.Get()) b->SetActive(true);
}

void BlackSmith::Hide_Dialog() {
  if (engine::GameObject* b = obj_Dialog.Get()) b->SetActive(false);
}

void LookAtPlayer::FixedUpdate() {
  const PlayerController* pc = PlayerController::Instance.Get();
  const PlayerActor* p = pc ? pc->player.Get() : nullptr;
  engine::SpriteRenderer* r = renderer.Get();
  if (!p || !r) return;
  // With the character at x 3, a player at 5 flips the picture and one at 1 does not; equal
  // positions flip it.
  r->set_flipX(p->transform()->position().x >= transform()->position().x);
}

}  // namespace game
