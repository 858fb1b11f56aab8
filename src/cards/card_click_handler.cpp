#include "cards/card_click_handler.h"

#include "cards/card.h"
#include "cards/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"

namespace game {

namespace {
// A press that went down this frame: the mouse's button, else a new finger.
bool PressedThisFrame(engine::Vector2& at) {
  if (engine::Input::GetMouseButtonDown(0)) {
    at = engine::Input::mousePosition();
    return true;
  }
  for (const engine::Touch& t : engine::Input::touches())
    if (t.fingerId != 0 && t.phase == engine::TouchPhase::Began) {
      at = t.position;
      return true;
    }
  return false;
}
}  // namespace

Card* PickCard(const engine::Camera& camera, engine::Vector2 screen, float maxDistance, uint32_t layerMask) {
  const engine::Ray ray = camera.ScreenPointToRay(screen);
  // The table is flat: the ray meets every collider that holds the point, at the depth of its object.
  Card* nearest = nullptr;
  float best = maxDistance;
  for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll({ray.origin.x, ray.origin.y}, layerMask)) {
    if (!c || !c->isActiveAndEnabled()) continue;
    Card* card = c->GetComponentInParent<Card>();
    if (!card) continue;
    const float distance = (c->transform()->position().z - ray.origin.z) * ray.direction.z;
    if (distance < 0 || distance > best) continue;
    best = distance;
    nearest = card;
  }
  return nearest;
}

void CardClickHandler::Update() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->isGameStart || gm->isGameOver || !gm->isMyTurn() || !gm->canClick) return;
  engine::Vector2 at;
  if (!PressedThisFrame(at)) return;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  Card* card = PickCard(*camera, at, kRayLength, layerMask);
  if (card && !card->isFlipped && !card->turning()) card->StartFlip();
}

}  // namespace game
