/*
 * Turns the held controls into a walk direction and a hinge motor speed on each frame with control
 * on, and decides where the character stands. ResetPlayer parks it at the start, and RespawnPlayer
 * brings it to life there. Jumps to a checkpoint go through MoveBehindTransition, which takes
 * control away, places the character in the transition's middle callback and gives control back in
 * its closing one. The on-screen pad follows the control flag, so both change in set_useControl.
 */
#include "sword/player_controller.h"

#include "platform/core/engine.h"
#include "shell/localization.h"
#include "sword/black_smith.h"
#include "sword/dragon.h"
#include "sword/main_ui.h"
#include "sword/stage_mgr.h"

namespace game {

void PlayerController::Awake() {
  if (Instance && Instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

// The start checkpoint registers itself in its own Start, which may come after this one: the
// player is parked once the frame's Starts and Updates are over.
void PlayerController::Start() { Invoke("ResetPlayer", 0, 0); }

// Start's Invoke finds ResetPlayer by this string, so the two spellings must match.
void PlayerController::DeclareMethods(engine::MethodTable& m) {
  m.Add("ResetPlayer", &PlayerController::ResetPlayer);
  m.Add("RespawnPlayer", &PlayerController::RespawnPlayer);
  m.Add("ReturnToCheckPoint", &PlayerController::ReturnToCheckPoint);
}

void PlayerController::set_useControl(bool on) {
  _useControl = on;
  if (MainUI* ui = MainUI::Instance.Get())
    if (engine::GameObject* pad = ui->controls.Get()) pad->SetActive(on);
  // UpdateControls no longer runs once control is off, so the motor has to be stopped here or the
  // blade would keep its last speed.
  if (!on) {
    if (ControlUI* c = control.Get()) c->ResetControls();
    if (Sword* s = sword.Get()) s->SetMotorSpeed(0);
  }
}

void PlayerController::Update() {
  if (_useControl) UpdateControls();
}

void PlayerController::UpdateControls() {
  const ControlUI* c = control.Get();
  if (!c) return;
  // Left and right held together cancel out: 1 - 1 gives 0, the same as no key.
  const float dir = (c->MoveRight ? 1.0f : 0.0f) - (c->MoveLeft ? 1.0f : 0.0f);
  if (PlayerActor* p = player.Get()) p->Move(dir);
  // Despite its name, sword_Torque is passed as a speed: 500 asks the hinge for 500 degrees per
  // second, and the sword derives the torque from it. Both keys give 0, which switches the motor
  // off.
  const float speed = (c->SwordRight ? sword_Torque : 0.0f) + (c->SwordLeft ? -sword_Torque : 0.0f);
  if (Sword* s = sword.Get()) s->SetMotorSpeed(speed);
}

engine::Vector3 PlayerController::StartPosition() const {
  if (const CheckPointItem* start = checkPoint_Start.Get()) return start->Position();
  if (const PlayerActor* p = player.Get()) return p->transform()->position();
  return transform()->position();
}

void PlayerController::ResetPlayer(bool newGame) {
  // With no current checkpoint, a later ReturnToCheckPoint goes to the start position.
  checkPoint_Curr = nullptr;
  if (Sword* s = sword.Get()) s->Reset(newGame);
  if (PlayerActor* p = player.Get()) p->Reset(StartPosition());
  if (BlackSmith* smith = BlackSmith::Instance.Get()) smith->Show_Dialog(Tr("sword.cave"));
}

void PlayerController::RespawnPlayer() {
  set_useControl(true);
  if (PlayerActor* p = player.Get()) p->Init(StartPosition());
  if (Sword* s = sword.Get()) s->ResetRotation();
  if (Dragon* d = Dragon::Instance.Get()) d->Hide_Dialog();
}

void PlayerController::SetCheckPoint(CheckPointItem* item) {
  // Null is ignored, so the current checkpoint cannot be cleared through this call; ResetPlayer
  // does that.
  if (!item || checkPoint_Curr == item) return;
  checkPoint_Curr = item;
}

void PlayerController::MoveBehindTransition(engine::Vector3 pos) {
  const StageMgr* stages = StageMgr::Instance.Get();
  if (stages && stages->stage_Completed) return;
  set_useControl(false);
  // The transition may call back later, when the controller could be gone, so the callbacks hold a
  // Ref and test it instead of using a raw pointer.
  engine::Ref<PlayerController> self(this);
  auto middle = [self, pos] {
    PlayerController* pc = self.Get();
    if (!pc) return;
    if (PlayerActor* p = pc->player.Get()) p->Init(pos);
    if (Sword* s = pc->sword.Get()) s->ResetRotation();
  };
  auto complete = [self] {
    if (PlayerController* pc = self.Get()) pc->set_useControl(true);
  };
  MainUI* ui = MainUI::Instance.Get();
  TransitionItem* t = ui ? ui->transition.Get() : nullptr;
  // With no transition to wait for, both steps run at once in the same order, so control still
  // comes back.
  if (!t) {
    middle();
    complete();
    return;
  }
  t->Show(middle, complete);
}

void PlayerController::ReturnToCheckPoint() {
  const CheckPointItem* at = checkPoint_Curr.Get();
  MoveBehindTransition(at ? at->Position() : StartPosition());
}

void PlayerController::GoToCheckPoint(engine::Vector3 pos) { MoveBehindTransition(pos); }

}  // namespace game
