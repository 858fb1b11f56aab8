// The start scene's flow as a player clicks through it: the menu's buttons, the host codes of the
// screens, pause, the transfer reward, the result after the last stage, and the other modes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "sword/cheat_mgr.h"
#include "sword/pad_button.h"
#include "sword_fixture.h"

namespace {

// The scene as a player sees it, drawn headless so that clicks and touches reach real buttons.
// Each test begins in the menu with the tutorial off and the start-up fade over.
class Flow : public swordtest::SwordScene {
 protected:
  // The base constructor has already reset the mode's statics, so the tutorial flag cleared here
  // is still 0 when the scene loads.
  Flow() : SwordScene(true) {
    game::DataMgr::tutorial = 0;
    Load();
    // At 1/60 s a frame this is about 0.67 s.
    Frames(40);  // the start-up fade
  }
  // Press and release get a frame each, so one call is one complete keystroke and Escape toggles
  // the pause once.
  void Key(engine::KeyCode k) {
    input.InjectKey(k, true);
    Frames(1);
    input.InjectKey(k, false);
    Frames(1);
  }
  // A missing object counts as not shown, and so does an active one under an inactive parent.
  bool Shown(const char* name) const {
    const engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy();
  }
  bool Fading() const { return mainUI()->transition && mainUI()->transition->running(); }
  // Control can return while the picture still fades, so both are awaited, for at most 2 s of game
  // time. A failed assertion leaves only this helper; the calling test runs on.
  void StartGame() {
    Click("Start");
    ASSERT_TRUE(RunUntil([&] { return pc()->useControl() && !Fading(); }, 2));
  }
};

TEST_F(Flow, StartHomeAndNewGameMoveBetweenMenuAndGameKeepingTheSwordUntilNewGame) {
  ASSERT_TRUE(ready_);
  EXPECT_TRUE(game::MainMgr::CompareState(game::MAIN_STATE::MENU));
  EXPECT_TRUE(Shown("MenuView"));
  EXPECT_FALSE(actor()->isAlive);
  StartGame();
  EXPECT_TRUE(game::MainMgr::CompareState(game::MAIN_STATE::GAME));
  EXPECT_TRUE(Shown("GameView"));
  EXPECT_TRUE(Shown("Controls"));
  EXPECT_TRUE(actor()->isAlive);
  sword()->Grow();
  // Set by hand, as no stage has been completed; activeStage must have followed it once Home's
  // fade is over.
  game::DataMgr::GameStage = 2;
  Click("Home");
  ASSERT_TRUE(RunUntil([&] { return !Fading(); }, 2));
  EXPECT_TRUE(game::MainMgr::CompareState(game::MAIN_STATE::MENU));
  EXPECT_FALSE(pc()->useControl());
  EXPECT_EQ(sword()->length, 2) << "the sword survives Home";
  EXPECT_EQ(stages()->activeStage, 2);
  Click("NewGame");
  ASSERT_TRUE(RunUntil([&] { return !Fading(); }, 2));
  EXPECT_EQ(sword()->length, 1);
  EXPECT_EQ(game::DataMgr::GameStage, 1);
  EXPECT_EQ(stages()->activeStage, 1);
}

TEST_F(Flow, ScreensTellTheHostTheirCodes) {
  engine::LogCapture log;
  StartGame();
  Click("Transfer");
  EXPECT_TRUE(Shown("TransferPopup"));
  EXPECT_TRUE(log.Contains("changeState4"));
  Click("TransferCancel");
  EXPECT_FALSE(Shown("TransferPopup"));
  Click("Home");
  ASSERT_TRUE(RunUntil([&] { return !Fading(); }, 2));
  EXPECT_TRUE(log.Contains("changeState1"));
  // Called straight from the menu. The popup and its code are looked for after 120 frames, which
  // is 2 s.
  mgr()->Game_Over();
  Frames(120);
  EXPECT_TRUE(Shown("ResultPopup"));
  EXPECT_TRUE(log.Contains("changeState3"));
}

TEST_F(Flow, ASecondGameOverWhileTheResultIsPendingChangesNothing) {
  StartGame();
  engine::LogCapture log;
  mgr()->Game_Over();
  // No frame runs between the two calls, so the second arrives before the first has shown its
  // result.
  mgr()->Game_Over();
  Frames(120);
  EXPECT_EQ(log.Count("游戏通关"), 1);
  EXPECT_EQ(log.Count("changeState3"), 1);
}

TEST_F(Flow, TheTransferRewardMovesThePlayerToTheNextCheckpoint) {
  StartGame();
  // Guards the index 1 used at the end.
  ASSERT_GE(stages()->checkPoints.size(), 2u);
  // Standing at index 0 makes index 1 the next checkpoint.
  pc()->SetCheckPoint(stages()->checkPoints[0].Get());
  Click("Transfer");
  Click("TransferReward");
  EXPECT_FALSE(Shown("TransferPopup"));
  ASSERT_TRUE(RunUntil([&] { return pc()->useControl() && !Fading(); }, 3));
  EXPECT_NEAR(PlayerX(), stages()->checkPoints[1]->Position().x, 0.5f);
}

TEST_F(Flow, EscapePausesTheGameAndResumesIt) {
  StartGame();
  Key(engine::KeyCode::Escape);
  EXPECT_TRUE(Shown("PausePopup"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  // Frames still run and read keys at time scale 0; otherwise the pause could not be left by key.
  Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Shown("PausePopup"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  // Pauses once more so that the Resume button gets its own check and time runs again at the end.
  Key(engine::KeyCode::Escape);
  Click("Resume");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(Flow, KeysAndThePadPressTheSameControls) {
  StartGame();
  game::ControlUI* c = pc()->control.Get();
  input.InjectKey(engine::KeyCode::D, true);
  input.InjectKey(engine::KeyCode::L, true);
  Frames(2);
  EXPECT_TRUE(c->MoveRight);
  EXPECT_TRUE(c->SwordRight);
  // The key goes through the pad as well: the pad itself reports being held, not just the
  // control's flag.
  EXPECT_TRUE(c->pad_SwordRight->held());
  input.InjectKey(engine::KeyCode::D, false);
  input.InjectKey(engine::KeyCode::L, false);
  Frames(2);
  EXPECT_FALSE(c->MoveRight);
  EXPECT_FALSE(c->SwordRight);
  // The pad by pointer: held while the press lasts.
  engine::GameObject* left = engine::GameObject::Find("SwordLeft");
  auto& ui = eng.GetModule<engine::UiModule>();
  // The centre of the button's own rectangle, converted to the screen coordinates that touches
  // use.
  const engine::Vector2 at =
      ui.LocalToScreen(left->transform()).MultiplyPoint(left->GetComponent<engine::RectTransform>()->rect().center());
  // Nothing more is injected for this finger until Ended, so the press has to last by itself.
  input.InjectTouch(1, engine::TouchPhase::Began, at);
  Frames(2);
  EXPECT_TRUE(c->SwordLeft);
  input.InjectTouch(1, engine::TouchPhase::Ended, at);
  Frames(2);
  EXPECT_FALSE(c->SwordLeft);
}

TEST_F(Flow, TheCardButtonOpensTheDuelWhereItExists) {
  engine::LogCapture log;
  Click("Cards");
  Frames(2);
  // Both kinds of build pass: with the duel its scene becomes active, without it the log says so
  // and "Main" stays.
  if (engine::SceneManager::IsRegistered("Game")) {
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Game");
  } else {
    EXPECT_TRUE(log.Contains("is not in this build"));
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Main");
  }
}

TEST_F(Flow, TheZombieButtonOpensTheZombieMode) {
  engine::LogCapture log;
  Click("Zombies");
  Frames(2);
  // The zombie mode's entry passes straight on to its consent or loading screen.
  const char* expected = engine::SceneManager::IsRegistered("SceneLoading") ? "SceneLoading" : "RunStart";
  // The log is searched because the entry scene is left again at once.
  EXPECT_TRUE(log.Contains(std::string("Scene loaded: ") + expected));
}

TEST_F(Flow, TheDemosEntryOpensTheDemosMenu) {
  Click("Demos");
  Frames(2);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Demos");
}

TEST_F(Flow, TheTutorialShowsUntilItIsRead) {
  // Set after the scene has loaded, so this also shows that the flag is read when the game starts,
  // not at load.
  game::DataMgr::tutorial = 1;
  StartGame();
  EXPECT_TRUE(Shown("Tutorial"));
  Click("TutorialClose");
  EXPECT_FALSE(Shown("Tutorial"));
  EXPECT_FALSE(game::DataMgr::Tutorial());
  // The default of 1 would be returned if nothing had been saved, so 0 proves the write.
  EXPECT_EQ(engine::Prefs::GetInt("Tutorial", 1), 0);
}

// The developer's panel: behind a flag in optimised builds, one shortcut that sends the player to
// the dragon.
class Cheats : public swordtest::SwordScene {
 protected:
  // The environment flag is in place before Load builds the scene's objects.
  Cheats() : SwordScene(true) {
    setenv(game::CheatMgr::kEnvironmentFlag, "1", 1);
    game::DataMgr::tutorial = 0;
    Load();
    Frames(40);
  }
  // The environment belongs to the whole process, so the flag is taken back for the tests that
  // follow.
  ~Cheats() override { unsetenv(game::CheatMgr::kEnvironmentFlag); }
};

TEST_F(Cheats, TheShortcutDropsThePlayerAtTheDragonAndEndsTheStage) {
  ASSERT_TRUE(game::CheatMgr::CheatsWanted());
  Click("Start");
  ASSERT_TRUE(RunUntil([&] { return pc()->useControl() && !mainUI()->transition->running(); }, 2));
  Click("CheatToggle");
  engine::GameObject* shortcut = engine::GameObject::Find("传送终点");
  // A failed check inside Click would end only Click, so the test itself stops here when the
  // button is missing.
  ASSERT_NE(shortcut, nullptr);
  Click("传送终点");
  ASSERT_TRUE(RunUntil([&] { return stages()->stage_Completed; }, 4)) << "dropped at the dragon, the stage ends";
  EXPECT_NEAR(PlayerX(), dragon()->transform()->position().x, 1.0f);
}

}  // namespace
