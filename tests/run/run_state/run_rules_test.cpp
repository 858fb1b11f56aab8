// The run's rules one by one: GameOver's steps and omissions, VersionIsOld, the version list, a
// save from an unknown version, void runs, lives, and the save indicator on a hand-stepped clock.
#include "run/run_process.h"

#include <fstream>

#include "encounters/sprite_room.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace game {
namespace {

using testing::RunProcessTest;

// The tests work in two ways. Some set the statics through ActiveRun and call the rule directly;
// others put values in the save store and load the start scene, which restores the run on the
// first load and stores it on the second.
class RunRulesTest : public RunProcessTest {
 protected:
  // A run of the corridor mode as a start screen would have restored it.
  static void ActiveRun(int lives) {
    // Sets the statics alone; nothing is written to the save store, so a test must add the saved
    // keys it needs.
    SettingsStartGame::gameMode = "corridors";
    SettingsStartGame::numLives = lives;
    SettingsStartGame::idFormHigscores = "corridors";
  }
  SettingsStartGame* StartScreen() { return engine::FindObjectOfType<SettingsStartGame>(); }
  engine::Text* Status() {
    engine::GameObject* go = engine::GameObject::Find("Canvas/StartScreen/StatusSaved");
    SettingsStartGame* s = StartScreen();
    // Find does not return inactive objects, so when the indicator is hidden the text comes from
    // the start screen's own reference. The result is null if there is no start screen either.
    return go ? go->GetComponent<engine::Text>() : (s ? s->statusSaved.Get() : nullptr);
  }
};

// The second argument marks a death. With two lives the run goes on with one: the death is
// counted, but no score is sent, no result is set and the saved score of 100 stays.
TEST_F(RunRulesTest, GameOverWithLivesLeftCostsALifeAndSubmitsNothing) {
  ActiveRun(2);
  PlayerPrefsFile::SetInt("corridors_scores", 100);
  SpriteRoom::showed[0] = 7;  // a once-only decoration of this run
  engine::LogCapture log;
  SettingsStartGame::GameOver(true, true);
  EXPECT_EQ(SpriteRoom::showed[0], 7);  // the run goes on
  // No scene is loaded here, so the message to the host is required only if a live bridge exists.
  EXPECT_TRUE(log.Contains("changeState3") || Constant::Live() == nullptr);
  EXPECT_EQ(SettingsStartGame::numLives, 1);
  EXPECT_EQ(SavedInt("corridors_deaths"), 1);
  EXPECT_EQ(SettingsStartGame::gameMode, "corridors");
  EXPECT_TRUE(SendHighscores::addonInfo.empty());
  EXPECT_TRUE(SendHighscores::addonInfoTemp.empty());
  EXPECT_EQ(SavedInt("corridors_scores"), 100);
  EXPECT_EQ(GameResult::Find("scores"), nullptr);
}

TEST_F(RunRulesTest, GameOverWithoutARunOnlyReportsToTheHost) {
  Load("RunMenu");  // a scene with a live bridge
  engine::LogCapture log;
  SettingsStartGame::GameOver(false);
  EXPECT_TRUE(log.Contains("changeState3"));
  EXPECT_TRUE(log.Contains("getReward：true"));
  EXPECT_FALSE(PlayerPrefsFile::HasKey("none_deaths"));
  EXPECT_TRUE(SendHighscores::addonInfo.empty());
  EXPECT_EQ(GameResult::Find("scores"), nullptr);
  // A death without a run is still counted under the mode name "none".
  SettingsStartGame::GameOver(false, true);
  // The key is the mode name followed by _deaths, which is why a death outside a run lands under
  // none.
  EXPECT_EQ(SavedInt("none_deaths"), 1);
}

// Without the death flag GameOver ends the run even though three lives remain. Everything it
// reports is set by hand first, partly in statics and partly in saved keys, because it reads both.
TEST_F(RunRulesTest, GameOverOfAOneLevelModeEndsTheRunAndSetsTheResults) {
  ActiveRun(3);
  SettingsStartGame::scores = 1234;
  SettingsStartGame::scoresBest = 1500;
  SettingsStartGame::kills = 7;
  SettingsStartGame::allMoney = 55;
  SettingsStartGame::currentCorridor = 4;
  SettingsStartGame::startLoadedCorridor = 2;
  StoreWeapons::mainWeapon = "rifle";
  StoreWeapons::backupWeapon = "pistol";
  PlayerPrefsFile::SetString("corridors_version", "0.0.9;" + SettingsStartGame::AppVersion());
  PlayerPrefsFile::SetInt("corridors_timeLives", 3725);
  PlayerPrefsFile::SetInt("corridors_countStart", 6);
  PlayerPrefsFile::SetInt("corridors_numOfLives", 3);
  PlayerPrefsFile::SetString("version", "legacy");
  // Starting the level clock now keeps the played time at exactly 3725 s; otherwise the time since
  // the old mark could be added to it.
  SettingsStartGame::markStartTime = static_cast<int>(engine::Time::GameClock());  // the level just started
  SpriteRoom::showed[0] = 7;
  SettingsStartGame::GameOver(false);
  EXPECT_EQ(SpriteRoom::showed[0], 0);  // the next run may show its once-only decoration again

  // The time uses the English text with its trailing space trimmed, while the result table below
  // gets the Chinese text untrimmed. The corridor item is the corridor the run was loaded at, then
  // the one it reached. No deaths item appears, as none were counted.
  EXPECT_EQ(SendHighscores::addonInfo, "versions: 0.0.9;" + SettingsStartGame::AppVersion() +
                                           ",mode: corridors,time: 1 h. 2 min.,kills: 7,money: 55,"
                                           "corridor: 2/4,weapons: rifle/pistol,countStart: 6,");
  EXPECT_EQ(Highscores::scores(), 1234);
  ASSERT_NE(GameResult::Find("timeLives"), nullptr);
  EXPECT_EQ(GameResult::Find("timeLives")->value, "1 小时. 2 分钟. ");
  EXPECT_EQ(GameResult::Find("corridors")->value, "4");
  EXPECT_EQ(GameResult::Find("kills")->value, "7");
  // The best of 1500 is above this run's 1234, so it is kept.
  EXPECT_EQ(SavedInt("corridors_scoresBest"), 1500);
  EXPECT_FALSE(PlayerPrefsFile::HasKey("version"));
  EXPECT_FALSE(PlayerPrefsFile::HasKey("corridors_numOfLives"));
  // Weapons were not reset: resetWeapon was false.
  EXPECT_EQ(StoreWeapons::mainWeapon, "rifle");
  EXPECT_EQ(SettingsStartGame::scores, 0);
  EXPECT_EQ(SettingsStartGame::currentCorridor, 0);
  EXPECT_EQ(SettingsStartGame::gameMode, SettingsStartGame::NONE);
  // The save reached the disk.
  Restart();
  EXPECT_FALSE(PlayerPrefsFile::HasKey("corridors_timeLives"));
}

// A save is old when both lists have entries and none of the versions in the file is this app's or
// a listed one. One match is enough: 0.0.8;0.0.9 passes through 0.0.9 although 0.0.8 is not
// listed.
TEST_F(RunRulesTest, VersionIsOldTable) {
  const std::string app = SettingsStartGame::AppVersion();
  struct Case {
    std::vector<std::string> versions;
    std::string file;
    bool old;
  };
  const Case cases[] = {
      {{}, "0.0.1", false},                // no list: never old
      {{"0.0.9"}, "", false},              // nothing saved
      {{"0.0.9"}, app, false},             // this version
      {{"0.0.9"}, "0.0.5;" + app, false},  // written by this version too
      {{"0.0.9"}, "0.0.9", false},         // a listed version
      {{"0.0.7", "0.0.9"}, "0.0.8;0.0.9", false},
      {{"0.0.9"}, "0.0.5", true},
      {{"0.0.9"}, "0.0.5;0.0.6", true},
  };
  for (const Case& c : cases) {
    // The check reads the version list and its argument, so a bare component without a game object
    // will do.
    SettingsStartGame s;
    s.versions = c.versions;
    EXPECT_EQ(s.VersionIsOld(c.file), c.old) << c.file;
  }
}

TEST_F(RunRulesTest, VersionListIsKeptExtendedOrStartedOnReturn) {
  const std::string app = SettingsStartGame::AppVersion();
  struct Case {
    std::string saved, written;
  };
  // The case with nothing saved has to stay first. It writes no version itself, and the later
  // rounds use the same data folder, where it could find a list stored by an earlier round.
  const Case cases[] = {{"", app}, {"0.0.9;" + app, "0.0.9;" + app}, {"0.0.9", "0.0.9;" + app}};
  for (const Case& c : cases) {
    // The statics must be forgotten in each round, otherwise the first load would count as coming
    // back and would store instead of restoring.
    Restart();
    if (!c.saved.empty()) PlayerPrefsFile::SetString("corridors_version", c.saved);
    Load("RunStart");  // restores
    Load("RunStart");  // comes back: stores
    EXPECT_EQ(PlayerPrefsFile::GetString("corridors_version"), c.written) << c.saved;
  }
}

// Lives and corridor are taken over as saved, but the score of 900 is dropped to 0 and the money
// is cut from 5000 to 1200. The lower money is also written back, so a later load does not find
// the old sum.
TEST_F(RunRulesTest, ASaveFromAnUnknownVersionKeepsTheRunButCapsMoneyAndScore) {
  PlayerPrefsFile::SetString("corridors_version", "0.0.5");
  PlayerPrefsFile::SetInt("corridors_numOfLives", 2);
  PlayerPrefsFile::SetInt("corridors_idGameLevel", 3);
  PlayerPrefsFile::SetInt("corridors_scores", 900);
  PlayerPrefsFile::SetInt("corridorsStore.money", 5000);
  SpriteRoom::showed[0] = 7;  // left from an earlier run
  Load("RunStart");
  EXPECT_EQ(SpriteRoom::showed[0], 0);
  EXPECT_EQ(SettingsStartGame::numLives, 2);
  EXPECT_EQ(SettingsStartGame::currentCorridor, 3);
  EXPECT_EQ(SettingsStartGame::scores, 0);
  EXPECT_EQ(StoreWeapons::money(), 1200);
  EXPECT_EQ(SavedInt("corridorsStore.money"), 1200);
  EXPECT_EQ(BackgroundRandom::corridor, 3);
}

TEST_F(RunRulesTest, SavedLivesOutsideTheRangeVoidTheRun) {
  // The accepted range is 1 to 3, so 0 and 4 are the nearest values outside it. A void run loses
  // its corridor and its store purchases as well as its lives, and starts again with 3. Zero can
  // really occur: it is what a kill in the background leaves on the last life.
  for (int saved : {0, 4, -2}) {
    Restart();
    PlayerPrefsFile::SetInt("corridors_numOfLives", saved);
    PlayerPrefsFile::SetInt("corridors_idGameLevel", 5);
    PlayerPrefsFile::SetInt("corridorsStore.shotgun", 1);
    Load("RunStart");
    EXPECT_EQ(SettingsStartGame::numLives, 3) << saved;
    EXPECT_EQ(SettingsStartGame::currentCorridor, 0) << saved;
    EXPECT_FALSE(PlayerPrefsFile::HasKey("corridorsStore.shotgun")) << saved;
  }
}

// Losing focus costs a life and saves at once, so the 2 read after the restart comes from the
// disk. CurrentLevel takes the full key and answers -1 when it does not exist.
TEST_F(RunRulesTest, AddLiveAndApplicationFocusWriteTheLives) {
  SettingsStartGame::ApplicationFocus(false);  // no run: nothing
  EXPECT_EQ(SettingsStartGame::numLives, 0);
  ActiveRun(2);
  SettingsStartGame::AddLive();
  EXPECT_EQ(SavedInt("corridors_numOfLives"), 3);
  SettingsStartGame::ApplicationFocus(false);
  Restart();  // the loss was saved at once
  EXPECT_EQ(SavedInt("corridors_numOfLives"), 2);
  EXPECT_EQ(SettingsStartGame::CurrentLevel("corridors_numOfLives"), 2);
  EXPECT_EQ(SettingsStartGame::CurrentLevel("nothing"), -1);
}

TEST_F(RunRulesTest, SaveIndicatorSequence) {
  Load("RunStart");
  Load("RunStart");  // coming back stores the run and shows the indicator
  engine::Text* status = Status();
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->gameObject()->activeSelf());
  EXPECT_EQ(status->text, "");
  const int size = status->fontSize;
  // Advance rounds to whole frames of 1/16 s, so the three steps last 0.5, 1.375 and 0.1875 s. The
  // mark is thus seen at 0.5 s, still visible at about 1.9 s and gone at about 2.1 s.
  Advance(0.5);
  EXPECT_EQ(status->text, "✓");
  EXPECT_EQ(status->fontSize, size * 2);
  EXPECT_TRUE(status->gameObject()->activeSelf());
  Advance(1.4);
  EXPECT_TRUE(status->gameObject()->activeSelf());
  Advance(0.2);
  EXPECT_FALSE(status->gameObject()->activeSelf());
}

// With scaled time the four seconds would count as 0 and a paused level would add nothing to the
// run's play time.
TEST_F(RunRulesTest, APausedClockStillCountsPlayTime) {
  Load("RunStart");
  engine::Time::SetTimeScale(0);
  Advance(4);
  Load("RunStart");  // stores the run: the game clock runs on real time while the scale is 0
  EXPECT_EQ(SavedInt("corridors_timeLives"), 4);
  engine::Time::SetTimeScale(1);
}

// Stands outside the fixture because the data path has to be in place before the engine starts.
TEST(RunSaveFailure, TheIndicatorShowsTheErrorAndStays) {
  testing::TempDataDir dir;
  std::filesystem::path blocked = dir.path() / "file";
  std::ofstream(blocked) << "x";
  // The data folder is pointed at an ordinary file, so nothing can be created below it and the
  // save fails on any machine, whatever the user's rights.
  setenv("THREEFOLD_DATA_DIR", blocked.c_str(), 1);
  testing::ResetRunStatics();
  {
    engine::Engine eng;
    content::RegisterRunScenes();
    // The first load restores and saves nothing to show; the second one stores the run and meets
    // the error.
    for (int i = 0; i < 2; ++i) {
      engine::SceneManager::LoadScene("RunStart");
      eng.Frame(0.02);
    }
    SettingsStartGame* s = engine::FindObjectOfType<SettingsStartGame>();
    ASSERT_NE(s, nullptr);
    engine::Text* status = s->statusSaved.Get();
    ASSERT_NE(status, nullptr);
    // Four seconds, well past the roughly two after which a successful save hides its indicator.
    for (int i = 0; i < 40; ++i) eng.Frame(0.1);
    EXPECT_EQ(status->text, "Error 1486: Could not execute writing a file to your device");
    EXPECT_TRUE(status->gameObject()->activeSelf());
  }
  testing::ResetRunStatics();
}

}  // namespace
}  // namespace game
