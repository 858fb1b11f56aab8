/*
 * Shows views and pop-ups by index and ties them to the game clock and the host application.
 * Button_Clicked turns a button's name into a call on MainMgr, PlayerController or a pop-up;
 * MainMgr answers by calling Show_MenuView, Show_GameView or Show_ResultView, which make their
 * change as the middle step of the transition. Show_Popup is where popup_ is set, and it adjusts
 * the time scale in the same call, so pop-ups must be changed through it to keep the two in step.
 */
#include "sword/main_ui.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "shell/constant.h"
#include "sword/data_mgr.h"
#include "sword/main_mgr.h"
#include "sword/player_controller.h"
#include "sword/sound_mgr.h"
#include "sword/stage_mgr.h"

namespace game {

void MainUI::DeclareMethods(engine::MethodTable& m) {
  m.Add("Button_Clicked", &MainUI::Button_Clicked);
  m.Add("Show_Popup", &MainUI::Show_Popup);
  m.Add("Show_View", &MainUI::Show_View);
  m.Add("Change_State", &MainUI::Change_State);
  m.Add("Play_Sound", &MainUI::Play_Sound);
  m.Add("mode2", &MainUI::mode2);
  m.Add("mode3", &MainUI::mode3);
  m.Add("Close_Tutorial", &MainUI::Close_Tutorial);
}

// A scene change or quit in the middle of a pause must not leave the clock stopped.
void MainUI::OnDestroy() {
  if (popup_ == MAIN_POPUP::PAUSED) engine::Time::SetTimeScale(1);
}

void MainUI::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) && !engine::Input::GetKeyDown(engine::KeyCode::AppBack))
    return;
  if (!MainMgr::CompareState(MAIN_STATE::GAME)) return;
  // A result or transfer pop-up matches neither branch, so the key leaves it open.
  if (popup_ == MAIN_POPUP::NONE)
    Show_Popup(static_cast<int>(MAIN_POPUP::PAUSED));
  else if (popup_ == MAIN_POPUP::PAUSED)
    Show_Popup(static_cast<int>(MAIN_POPUP::NONE));
}

void MainUI::Init() {
  if (TransitionItem* t = transition.Get()) t->Hide();
  Show_View(static_cast<int>(MAIN_VIEW::MENU));
  Show_Popup(static_cast<int>(MAIN_POPUP::NONE));
  if (engine::GameObject* t = tutorial.Get()) t->SetActive(false);
  Update_Infos();
}

void MainUI::Show_View(int view) {
  // An index outside the list matches no entry and hides every view.
  for (size_t i = 0; i < views.size(); ++i)
    if (engine::GameObject* v = views[i].Get()) v->SetActive(static_cast<int>(i) == view);
  if (view == static_cast<int>(MAIN_VIEW::MENU)) Change_State(1);
}

void MainUI::Show_Popup(int popup) {
  const bool known = popup >= 0 && popup <= static_cast<int>(MAIN_POPUP::NONE);
  // Numbers outside 0 to NONE are stored as NONE, so popup_ holds a value within the range even
  // when a caller passes a bad number.
  popup_ = known ? static_cast<MAIN_POPUP>(popup) : MAIN_POPUP::NONE;
  for (size_t i = 0; i < popups.size(); ++i)
    if (engine::GameObject* p = popups[i].Get()) p->SetActive(static_cast<int>(i) == popup);
  // The scale is set on every call, so going from PAUSED to any other pop-up, or to none, restarts
  // the clock at 1.
  engine::Time::SetTimeScale(popup_ == MAIN_POPUP::PAUSED ? 0.0f : 1.0f);
  if (popup_ == MAIN_POPUP::RESULT) Change_State(3);
  if (popup_ == MAIN_POPUP::TRANSFER) Change_State(4);
}

void MainUI::Transition(std::function<void()> middle, std::function<void()> complete) {
  if (TransitionItem* t = transition.Get()) {
    t->Show(std::move(middle), std::move(complete));
    return;
  }
  // With no transition item both steps run at once, middle first, so the screen still changes,
  // only without the fade.
  if (middle) middle();
  if (complete) complete();
}

void MainUI::Show_MenuView(std::function<void()> callback) {
  // The middle step can run after this object is gone, so it captures a Ref instead of the raw
  // pointer. If the UI has died by then, the caller's callback is dropped as well.
  engine::Ref<MainUI> self(this);
  Transition([self, callback = std::move(callback)] {
    MainUI* ui = self.Get();
    if (!ui) return;
    ui->Show_View(static_cast<int>(MAIN_VIEW::MENU));
    ui->Show_Popup(static_cast<int>(MAIN_POPUP::NONE));
    if (engine::GameObject* t = ui->tutorial.Get()) t->SetActive(false);
    // Runs last, once the menu view is active and the pop-ups are closed, so the caller's reset of
    // the world comes after the screen has switched.
    if (callback) callback();
  });
}

void MainUI::Show_GameView() {
  engine::Ref<MainUI> self(this);
  Transition([self] {
    MainUI* ui = self.Get();
    if (!ui) return;
    ui->Show_View(static_cast<int>(MAIN_VIEW::GAME));
    ui->Show_Popup(static_cast<int>(MAIN_POPUP::NONE));
    // The flag is read when the step runs, so a tutorial closed in an earlier game stays hidden in
    // this one.
    if (engine::GameObject* t = ui->tutorial.Get()) t->SetActive(DataMgr::Tutorial());
  });
}

void MainUI::Show_ResultView() {
  engine::Ref<MainUI> self(this);
  Transition([self] {
    if (MainUI* ui = self.Get()) ui->Show_Popup(static_cast<int>(MAIN_POPUP::RESULT));
  });
}

void MainUI::Close_Tutorial() {
  Play_Sound();
  DataMgr::SetTutorial(false);
  if (engine::GameObject* t = tutorial.Get()) t->SetActive(false);
}

void MainUI::Button_Clicked(const std::string& name) {
  Play_Sound();
  MainMgr* mgr = MainMgr::Instance.Get();
  PlayerController* pc = PlayerController::Instance.Get();
  if (name == "Start") {
    if (mgr) mgr->Game_Play();
  } else if (name == "Home") {
    if (mgr) mgr->Game_Menu();
  } else if (name == "NewGame") {
    if (mgr) mgr->Game_New();
  } else if (name == "Reset") {
    if (pc) pc->ReturnToCheckPoint();
  } else if (name == "Transfer") {
    Show_Popup(static_cast<int>(MAIN_POPUP::TRANSFER));
  } else if (name == "TransferCancel") {
    Show_Popup(static_cast<int>(MAIN_POPUP::NONE));
  } else if (name == "TransferReward") {
    // The transfer pop-up stays open until the host calls paid, which closes it and moves on to
    // the next checkpoint. The closure looks up the UI and the StageMgr only when it runs, as
    // either may have gone while the video played. Without a bridge, paid is not called and the
    // pop-up remains.
    Constant* bridge = Constant::Live();
    engine::Ref<MainUI> self(this);
    auto paid = [self] {
      if (MainUI* ui = self.Get()) ui->Show_Popup(static_cast<int>(MAIN_POPUP::NONE));
      if (StageMgr* s = StageMgr::Instance.Get()) s->Next_CheckPoint();
    };
    if (bridge)
      bridge->openVideo(paid);
    else
      engine::Log::Warning("MainUI: no host bridge for the transfer video");
  }
}

void MainUI::Update_Infos() {
  const PlayerController* pc = PlayerController::Instance.Get();
  const Sword* sword = pc ? pc->sword.Get() : nullptr;
  // Shows 1 while there is no player or no sword to ask.
  if (engine::Text* t = text_Length.Get()) t->text = std::to_string(sword ? sword->length : 1);
}

void MainUI::Change_State(int state) { Constant::ChangeState(state); }

void MainUI::Play_Sound() { SoundMgr::Play_OneShot(Clips::CLICK); }

void MainUI::mode2() {
  Play_Sound();
  if (engine::SceneManager::IsRegistered(kZombieScene)) {
    engine::Log::Info(std::string("MainUI: opening the zombie mode at \"") + kZombieScene + "\"");
    engine::SceneManager::LoadScene(kZombieScene);
    // Returning here keeps the fallback scene from being loaded as well.
    return;
  }
  engine::Log::Info(std::string("MainUI: \"") + kZombieScene + "\" is not in this build; opening \"" +
                    kZombieFallbackScene + "\"");
  engine::SceneManager::LoadScene(kZombieFallbackScene);
}

void MainUI::mode3() {
  Play_Sound();
  // The card mode has no fallback, so when its scene is not registered the player stays on the
  // current screen.
  if (!engine::SceneManager::IsRegistered(kCardScene)) {
    engine::Log::Warning(std::string("MainUI: the card mode \"") + kCardScene + "\" is not in this build");
    return;
  }
  engine::SceneManager::LoadScene(kCardScene);
}

}  // namespace game
