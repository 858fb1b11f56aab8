#include "sword/sword_bot.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"
#include "sword/main_mgr.h"
#include "sword/main_ui.h"
#include "sword/player_controller.h"
#include "sword/stage_mgr.h"

namespace game {

namespace {
engine::InputModule* InputOf() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->FindModule<engine::InputModule>() : nullptr;
}
constexpr engine::KeyCode kKeys[] = {engine::KeyCode::D, engine::KeyCode::L, engine::KeyCode::J, engine::KeyCode::A};
}  // namespace

void SwordBot::Click(const char* objectName) {
  engine::GameObject* go = engine::GameObject::Find(objectName);
  engine::Engine* e = engine::Engine::Current();
  engine::UiModule* ui = e ? e->FindModule<engine::UiModule>() : nullptr;
  engine::InputModule* input = InputOf();
  const auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !ui || !input) return;
  clickAt_ = ui->LocalToScreen(go->transform()).MultiplyPoint(rect->rect().center());
  input->InjectMouseMove(clickAt_);
  input->InjectMouseButton(0, true, clickAt_);
  clickUp_ = true;
  engine::Log::Info(std::string("Bot: press ") + objectName);
}

void SwordBot::Hold(engine::KeyCode key, bool down) {
  for (size_t i = 0; i < 4; ++i) {
    if (kKeys[i] != key || held_[i] == down) continue;
    held_[i] = down;
    if (engine::InputModule* input = InputOf()) input->InjectKey(key, down);
  }
}

void SwordBot::ReleaseAll() {
  for (engine::KeyCode k : kKeys) Hold(k, false);
}

void SwordBot::Watch() {
  const StageMgr* stages = StageMgr::Instance.Get();
  const PlayerController* pc = PlayerController::Instance.Get();
  if (!stages || !pc) return;
  if (stages->activeStage != stage_) {
    stage_ = stages->activeStage;
    const Sword* s = pc->sword.Get();
    engine::Log::Info("Bot: stage " + std::to_string(stage_) + " with sword length " +
                      std::to_string(s ? s->length : 0));
    bestX_ = -1e9f;
  }
  const int cp = stages->Get_CheckPointIndex(pc->checkPoint_Curr.Get());
  if (cp != checkpoint_ && cp >= 0) {
    engine::Log::Info("Bot: checkpoint " + std::to_string(cp) + " in stage " + std::to_string(stage_));
  }
  checkpoint_ = cp;
}

void SwordBot::Play() {
  const PlayerController* pc = PlayerController::Instance.Get();
  const PlayerActor* p = pc ? pc->player.Get() : nullptr;
  const StageMgr* stages = StageMgr::Instance.Get();
  if (!pc || !p || !pc->useControl() || (stages && stages->stage_Completed)) {
    ReleaseAll();
    stuck_ = 0;
    return;
  }
  const float dt = engine::Time::unscaledDeltaTime();
  const float x = p->transform()->position().x;
  if (x > bestX_ + 0.25f) {
    bestX_ = x;
    stuck_ = 0;
  } else {
    stuck_ += dt;
  }
  if (stuck_ > stuckRetry) {
    engine::Log::Info("Bot: stuck at x " + std::to_string(static_cast<int>(x)) + ", back to the checkpoint");
    ReleaseAll();
    Click("Reset");
    stuck_ = 0;
    bestX_ = -1e9f;
    return;
  }
  if (reverse_ <= 0 && stuck_ > stuckSwing && static_cast<int>(stuck_ / stuckSwing) % 2 == 1) reverse_ = 0.6f;
  const bool back = reverse_ > 0;
  reverse_ -= dt;
  Hold(engine::KeyCode::D, true);
  Hold(engine::KeyCode::L, !back);
  Hold(engine::KeyCode::J, back);
}

void SwordBot::Update() {
  if (clickUp_) {
    if (engine::InputModule* input = InputOf()) input->InjectMouseButton(0, false, clickAt_);
    clickUp_ = false;
    return;
  }
  const MainUI* ui = MainUI::Instance.Get();
  const TransitionItem* fade = ui ? ui->transition.Get() : nullptr;
  const bool fading = fade && fade->running();
  Watch();
  switch (phase_) {
    case Phase::Menu:
      if (MainMgr::CompareState(MAIN_STATE::MENU) && !fading) {
        wait_ += engine::Time::unscaledDeltaTime();
        if (wait_ > 0.5f) {
          Click("Start");
          phase_ = Phase::Playing;
          wait_ = 0;
        }
      }
      break;
    case Phase::Playing: {
      if (MainMgr::CompareState(MAIN_STATE::RESULT)) {
        ReleaseAll();
        engine::Log::Info("Bot: won");
        phase_ = Phase::Won;
        break;
      }
      const engine::GameObject* tutorial = ui ? ui->tutorial.Get() : nullptr;
      if (tutorial && tutorial->activeInHierarchy() && !fading) {
        ReleaseAll();
        Click("TutorialClose");
        break;
      }
      if (!fading) Play();
      break;
    }
    case Phase::Won:
      wonFor_ += engine::Time::unscaledDeltaTime();
      if (quitAfterWin && wonFor_ > 3) {
        engine::Log::Info("Bot: done");
        if (engine::Engine* e = engine::Engine::Current()) e->RequestQuit();
        quitAfterWin = false;
      }
      break;
  }
}

}  // namespace game
