/*
 * Moves the mode between menu, game and result by setting state, changing the sound and handing
 * the screen change to MainUI. For the menu and a new game, the world is reset in a callback that
 * MainUI runs inside its transition, whereas state changes at once. Other classes read the state
 * through CompareState before acting on input.
 */
#include "sword/main_mgr.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "sword/camera_controller.h"
#include "sword/data_mgr.h"
#include "sword/dragon.h"
#include "sword/player_controller.h"
#include "sword/sound_mgr.h"
#include "sword/stage_mgr.h"

namespace game {

void MainMgr::DeclareMethods(engine::MethodTable& m) {
  m.Add("Game_Menu", &MainMgr::Game_Menu);
  m.Add("Game_Play", &MainMgr::Game_Play);
  m.Add("Game_Over", &MainMgr::Game_Over);
  m.Add("Game_New", &MainMgr::Game_New);
}

void MainMgr::Awake() {
  if (Instance && Instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void MainMgr::Start() {
  DataMgr::Instance();
  engine::SceneManager::LoadScene(kStageScene, engine::LoadSceneMode::Additive);
  Game_Init();
}

bool MainMgr::CompareState(MAIN_STATE s) {
  // With no live manager every comparison is false, even one against NONE.
  const MainMgr* m = Instance.Get();
  return m && m->state == s;
}

void MainMgr::Game_Init() {
  if (MainUI* ui = mainUI.Get()) ui->Init();
  state = MAIN_STATE::MENU;
  SoundMgr::Play_Bgm(Clips::BGM);
}

void MainMgr::Game_Menu() {
  // Leaving GAME before the transition starts makes the pause key and the walking keys stop
  // responding straight away, not only once the menu is up.
  state = MAIN_STATE::MENU;
  SoundMgr::Play_Bgm(Clips::BGM);
  if (PlayerController* pc = PlayerController::Instance.Get()) pc->set_useControl(false);
  MainUI* ui = mainUI.Get();
  if (!ui) return;
  ui->Show_MenuView([] {
    if (StageMgr* s = StageMgr::Instance.Get()) s->Reset(false);
    if (PlayerController* pc = PlayerController::Instance.Get()) pc->ResetPlayer(false);
  });
}

void MainMgr::Game_Play() {
  if (MainUI* ui = mainUI.Get()) ui->Show_GameView();
  state = MAIN_STATE::GAME;
  SoundMgr::Play_Bgm(Clips::GAME_BGM);
  if (PlayerController* pc = PlayerController::Instance.Get()) pc->RespawnPlayer();
}

void MainMgr::Game_New() {
  state = MAIN_STATE::NONE;
  SoundMgr::Play_Bgm(Clips::BGM);
  MainUI* ui = mainUI.Get();
  if (!ui) return;
  ui->Show_MenuView([] {
    // Unlike the callback in Game_Menu, this one also puts GameStage back to 1 and arms the
    // dragon's triggers again.
    DataMgr::GameStage = 1;
    if (Dragon* d = Dragon::Instance.Get()) d->Reset();
    if (PlayerController* pc = PlayerController::Instance.Get()) {
      pc->ResetPlayer(true);
      pc->set_useControl(false);
    }
    if (StageMgr* s = StageMgr::Instance.Get()) s->Reset(false);
  });
}

void MainMgr::Game_Over() {
  if (state == MAIN_STATE::RESULT) return;
  engine::Log::Info("游戏通关");
  state = MAIN_STATE::RESULT;
  if (CameraController* cam = CameraController::Instance.Get()) cam->Shake(1, 0.25f);
  SoundMgr::Play_OneShot(Clips::WIN);
  // The UI may be destroyed during the one-second wait, so the lambda holds a Ref and checks it
  // when it runs.
  engine::Ref<MainUI> ui = mainUI;
  DelayCoroutine(1, [ui] {
    if (MainUI* u = ui.Get()) u->Show_ResultView();
  });
}

void MainMgr::Set_CheckPoint(CheckPointItem* item) { checkPoint_Curr = item; }

engine::Routine MainMgr::Delay(float delay, std::function<void()> callback) {
  co_await engine::Wait::Seconds(delay);
  if (callback) callback();
}

void MainMgr::DelayCoroutine(float delay, std::function<void()> callback) {
  StartRoutine(Delay(delay, std::move(callback)));
}

}  // namespace game
