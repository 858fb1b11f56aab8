// A whole corridor-mode run through its scenes, by mouse clicks and button presses, across a
// simulated app restart.
#include "run/run_process.h"

namespace game {
namespace {

using testing::RunProcessTest;

// Full object paths, as Find expects them. Start leads to the placeholder level, whose two
// buttons, Cleared and Died, end it.
constexpr const char* kStart = "Canvas/StartScreen/Start";
constexpr const char* kMenu = "Canvas/StartScreen/MainMenu";
constexpr const char* kCleared = "Canvas/Level/Cleared";
constexpr const char* kDied = "Canvas/Level/Died";

// Here the state is reached by playing through the scenes and not by setting statics, so these
// tests also cover the order in which scenes restore, book and store the run.
class RunWalkTest : public RunProcessTest {};

// The whole run has five levels: two cleared, one lost, then two more lost after the restart.
// Every level pays 12 kills and 40 money however it ends, but only a cleared one adds score and
// moves to the next corridor.
TEST_F(RunWalkTest, StartTwoLevelsLoseALifeRestartAndLoseTheLast) {
  Load("RunStart");
  EXPECT_EQ(SettingsStartGame::gameMode, "corridors");
  EXPECT_EQ(SettingsStartGame::numLives, 3);
  EXPECT_EQ(TextAt("Canvas/StartScreen/Money"), "金币:0");

  // Two corridors cleared, each level 10 s long.
  for (int level = 1; level <= 2; ++level) {
    Click(kStart);
    ASSERT_EQ(ActiveScene(), "RunLevel");
    Advance(10);
    Click(kCleared);
    ASSERT_EQ(ActiveScene(), "RunStart");
    EXPECT_EQ(SettingsStartGame::currentCorridor, level);
  }
  EXPECT_EQ(SettingsStartGame::scores, 500);  // 250.5 rounded down, twice
  EXPECT_EQ(SettingsStartGame::kills, 24);
  EXPECT_EQ(StoreWeapons::money(), 80);
  EXPECT_EQ(SavedInt("corridors_idGameLevel"), 2);
  EXPECT_EQ(SavedInt("corridors_currentHealth"), 80);
  EXPECT_EQ(TextAt("Canvas/StartScreen/Value"), "3");  // the first row: lives

  // The third level is lost: one life less, the run goes on at the same corridor.
  Click(kStart);
  Click(kDied);
  ASSERT_EQ(ActiveScene(), "RunStart");
  EXPECT_EQ(SettingsStartGame::numLives, 2);
  EXPECT_EQ(SavedInt("corridors_numOfLives"), 2);
  EXPECT_EQ(SavedInt("corridors_deaths"), 1);
  const int timeBefore = SavedInt("corridors_timeLives");
  // At least the two levels of 10 s; a lower bound is used because the frames spent on clicks and
  // scene loads may count too.
  EXPECT_GE(timeBefore, 20);

  Restart();
  Load("RunStart");
  EXPECT_EQ(SettingsStartGame::gameMode, "corridors");
  EXPECT_EQ(SettingsStartGame::numLives, 2);
  EXPECT_EQ(SettingsStartGame::currentCorridor, 2);
  // The corridor found in the save becomes the start of this session, and later forms the first
  // half of the corridor item.
  EXPECT_EQ(SettingsStartGame::startLoadedCorridor, 2);
  EXPECT_EQ(SettingsStartGame::scores, 500);
  // The lost level is included: 24 + 12 kills and 80 + 40 money, with the score still at 500.
  EXPECT_EQ(SettingsStartGame::kills, 36);
  EXPECT_EQ(SettingsStartGame::allMoney, 120);
  EXPECT_EQ(StoreWeapons::money(), 120);

  // Two more deaths end the run.
  Click(kStart);
  Advance(5);
  Click(kDied);
  ASSERT_EQ(ActiveScene(), "RunStart");
  Click(kStart);
  Click(kDied);
  ASSERT_EQ(ActiveScene(), "RunMenu");
  EXPECT_EQ(SettingsStartGame::gameMode, SettingsStartGame::NONE);
  EXPECT_EQ(Highscores::scores(), 500);
  EXPECT_EQ(SendHighscores::idForm, "corridors");
  const std::string& addon = SendHighscores::addonInfo;
  // The played time follows here and depends on frame counts, so the text is checked in two parts
  // around it.
  EXPECT_EQ(addon.find("versions: " + SettingsStartGame::AppVersion() + ",mode: corridors,time: "), 0u) << addon;
  // Five levels give 5 x 12 = 60 kills, 5 x 40 = 200 money and countStart 5. Corridor 2/2 means
  // loaded at 2 and ended at 2, and the lone slash stands for two weapon names that were both
  // empty.
  EXPECT_NE(addon.find(",kills: 60,money: 200,corridor: 2/2,weapons: /,deaths: 3,countStart: 5,"), std::string::npos)
      << addon;
  EXPECT_TRUE(SendHighscores::addonInfoTemp.empty());
  // The run's keys are gone, the best score stays, the money went with the reset store.
  EXPECT_FALSE(PlayerPrefsFile::HasKey("corridors_numOfLives"));
  EXPECT_FALSE(PlayerPrefsFile::HasKey("corridors_deaths"));
  EXPECT_EQ(SavedInt("corridors_scoresBest"), 500);
  EXPECT_EQ(StoreWeapons::money(), 0);
  EXPECT_EQ(StatisticsGame::GetMaxLevel("corridors"), 2);
  // Lifetime statistics are kept apart from the run, so they outlive the removal of its keys.
  EXPECT_EQ(StatisticsGame::GetTotalKills(), 60);
  // The main menu showed the result and emptied it.
  std::string shown = TextAt("Canvas/MainMenu/Results");
  EXPECT_NE(shown.find("scores: 500"), std::string::npos) << shown;
  EXPECT_NE(shown.find("corridors: 2"), std::string::npos) << shown;
  EXPECT_EQ(GameResult::Find("scores"), nullptr);

  // Back to the start screen: a new run.
  Click("Canvas/MainMenu/Corridors");
  ASSERT_EQ(ActiveScene(), "RunStart");
  EXPECT_EQ(SettingsStartGame::numLives, 3);
  EXPECT_EQ(SettingsStartGame::currentCorridor, 0);
  EXPECT_EQ(SettingsStartGame::scores, 0);
}

// Leaving for the menu clears the mode but not the save, so choosing corridors again restores
// corridor 1 and the 250 points of the single cleared level.
TEST_F(RunWalkTest, MainMenuDropsTheRunFromMemoryButKeepsItSaved) {
  Load("RunStart");
  Press(kStart);
  Press(kCleared);
  Press(kMenu);
  ASSERT_EQ(ActiveScene(), "RunMenu");
  EXPECT_EQ(SettingsStartGame::gameMode, SettingsStartGame::NONE);
  Press("Canvas/MainMenu/Corridors");
  EXPECT_EQ(SettingsStartGame::currentCorridor, 1);
  EXPECT_EQ(SettingsStartGame::scores, 250);
}

TEST_F(RunWalkTest, TheStoreReplacesTheStartScreenWhileOpen) {
  Load("RunStart");
  // The pointer is taken while the screen is active. Once the store hides it, Find would return
  // null and its state could not be checked.
  engine::GameObject* screen = engine::GameObject::Find("Canvas/StartScreen");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(engine::GameObject::Find("Canvas/Store"), nullptr);  // hidden at start
  Click("Canvas/StartScreen/StoreButton");
  EXPECT_FALSE(screen->activeSelf());
  ASSERT_NE(engine::GameObject::Find("Canvas/Store"), nullptr);
  EXPECT_EQ(TextAt("Canvas/Store/Money"), "金币:0");
  Click("Canvas/Store/Close");
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(engine::GameObject::Find("Canvas/Store"), nullptr);
}

// The system may send the same focus event twice. The second loss must leave the lives at 2
// instead of taking them to 1, and the second return must leave them at 3 instead of giving a life
// for free.
TEST_F(RunWalkTest, FocusLostTwiceCostsOneLifeAndComingBackReturnsIt) {
  Load("RunStart");
  Press(kStart);
  eng_->SendApplicationFocus(false);
  eng_->SendApplicationFocus(false);
  EXPECT_EQ(SettingsStartGame::numLives, 2);
  EXPECT_TRUE(SettingsStartGame::pauseGame);
  eng_->SendApplicationFocus(true);
  EXPECT_EQ(SettingsStartGame::numLives, 3);
  eng_->SendApplicationFocus(true);
  EXPECT_EQ(SettingsStartGame::numLives, 3);
  EXPECT_EQ(SavedInt("corridors_numOfLives"), 3);
}

TEST_F(RunWalkTest, KilledInTheBackgroundWithOneLifeLeftStartsAFreshRun) {
  Load("RunStart");
  Press(kStart);
  Press(kCleared);
  // Two deaths bring the lives from 3 to 1, after a cleared level has given the run a corridor,
  // score and money that can be lost.
  for (int i = 0; i < 2; ++i) {
    Press(kStart);
    Press(kDied);
  }
  ASSERT_EQ(SettingsStartGame::numLives, 1);
  Press(kStart);
  eng_->SendApplicationPause(true);  // the app goes to the background ...
  Restart();                         // ... and is killed there
  // Going to the background took the last life and saved 0. That lies outside the accepted range,
  // so the next load voids the run instead of resuming it with no lives.
  EXPECT_EQ(SavedInt("corridors_numOfLives"), 0);
  Load("RunStart");
  EXPECT_EQ(SettingsStartGame::numLives, 3);
  EXPECT_EQ(SettingsStartGame::currentCorridor, 0);
  EXPECT_EQ(SettingsStartGame::scores, 0);
  EXPECT_EQ(StoreWeapons::money(), 0);
}

// The corridor item is left out when the run is still at 0. Each of the three levels was started
// and lost once, hence 3 for both counts.
TEST_F(RunWalkTest, ARunThatNeverLeftCorridorZeroReportsNoCorridor) {
  Load("RunStart");
  for (int i = 0; i < 3; ++i) {
    Press(kStart);
    Press(kDied);
  }
  ASSERT_EQ(ActiveScene(), "RunMenu");
  EXPECT_EQ(SendHighscores::addonInfo.find("corridor:"), std::string::npos) << SendHighscores::addonInfo;
  EXPECT_NE(SendHighscores::addonInfo.find("deaths: 3,countStart: 3,"), std::string::npos);
}

}  // namespace
}  // namespace game
