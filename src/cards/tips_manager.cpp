/*
 * Plays the tips panel in when it is enabled and, on its start call, plays it out and starts the
 * DialogController.
 */
#include "cards/tips_manager.h"

#include "cards/dialog_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

namespace game {

// BuildTips names this entry as a string, so both spellings must match.
void TipsManager::DeclareMethods(engine::MethodTable& m) { m.Add("GameStart", &TipsManager::GameStart); }

void TipsManager::OnEnable() {
  if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Tips");
}

void TipsManager::GameStart() {
  if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Back");
  if (DialogController* dc = DialogController::instance.Get()) dc->GameStart();
  gameObject()->SetActive(false);
}

}  // namespace game
