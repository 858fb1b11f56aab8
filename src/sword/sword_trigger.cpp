/*
 * Turns a collider's entry into a timed sequence that drives the dragon, the player, the sounds
 * and the screen fade. StageMgr's stage_Completed is the lock between triggers: it is taken on
 * entry and released at the end of the last stage or by the call that closes the fade. Manager
 * instances are looked up again after the waits, since an object found earlier may be gone by
 * then.
 */
#include "sword/sword_trigger.h"

#include "platform/core/log.h"
#include "sword/dragon.h"
#include "sword/main_mgr.h"
#include "sword/main_ui.h"
#include "sword/player_controller.h"
#include "sword/sound_mgr.h"
#include "sword/stage_mgr.h"

namespace game {

void SwordTrigger::OnTriggerEnter2D(engine::Collider2D* /*other*/) {
  StageMgr* stages = StageMgr::Instance.Get();
  if (!activaed || !stages || stages->stage_Completed) return;
  stages->stage_Completed = true;
  activaed = false;
  StartRoutine(StageEnd());
}

engine::Routine SwordTrigger::StageEnd() {
  co_await engine::Wait::Seconds(0.5);
  if (Dragon* d = Dragon::Instance.Get()) {
    d->Show_Dialog(dialog);
    d->Set_EyeScale(eyeScale);
  }
  if (PlayerController* pc = PlayerController::Instance.Get()) pc->set_useControl(false);
  SoundMgr::Play_OneShot(Clips::ROAR);

  co_await engine::Wait::Seconds(1);
  StageMgr* stages = StageMgr::Instance.Get();
  if (!stages) co_return;
  engine::Log::Info("Stage " + std::to_string(stages->activeStage) + " cleared");
  if (stages->isLastStage()) {
    if (MainMgr* m = MainMgr::Instance.Get()) m->Game_Over();
    stages->stage_Completed = false;
    co_return;
  }
  if (Dragon* d = Dragon::Instance.Get()) {
    d->Set_Fire(true);
    d->Hide_Dialog();
  }
  SoundMgr::Play_OneShot(Clips::FIRE);

  co_await engine::Wait::Seconds(1.5);
  // Runs once the mask is opaque, so the respawn, the longer sword and the stage change happen out
  // of sight.
  auto middle = [] {
    if (Dragon* d = Dragon::Instance.Get()) d->Set_Fire(false);
    if (PlayerController* pc = PlayerController::Instance.Get()) {
      pc->RespawnPlayer();
      if (Sword* s = pc->sword.Get()) s->Grow();
    }
    if (StageMgr* s = StageMgr::Instance.Get()) s->Next_Stage();
    SoundMgr::Play_OneShot(Clips::GROW);
  };
  auto complete = [] {
    if (PlayerController* pc = PlayerController::Instance.Get()) pc->set_useControl(true);
    if (StageMgr* s = StageMgr::Instance.Get()) s->stage_Completed = false;
  };
  MainUI* ui = MainUI::Instance.Get();
  if (TransitionItem* t = ui ? ui->transition.Get() : nullptr) {
    t->Show(middle, complete);
  } else {
    // With no transition to call them, both halves run at once; otherwise control would stay off
    // and the lock taken.
    middle();
    complete();
  }
}

}  // namespace game
