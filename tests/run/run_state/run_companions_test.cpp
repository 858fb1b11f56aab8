// The run's companions whose behaviour is fully fixed: level booking and corridor passage, the
// play-time text, the statistics, the add-on items and the kept room counts.
#include "encounters/sprite_room.h"
#include "platform/core/log.h"
#include "run/run_process.h"

namespace game {
namespace {

using testing::RunProcessTest;

// Adds nothing to the base fixture. The tests call static functions directly, so apart from the
// screen test none needs an object in a scene, and they rely on the base putting every static back
// between tests.
class RunCompanionsTest : public RunProcessTest {};

// Each level's score is cut to a whole number before it is added: 99 + 250 = 349, where cutting
// the sum 350.1 would give 350. The best starts at 300, so the first level leaves it alone and the
// second raises it to 349. Kills (4 + 1) and money (15 + 5) go both to the run and to the lifetime
// statistics.
TEST_F(RunCompanionsTest, ResultGameBooksALevel) {
  SettingsStartGame::gameMode = "corridors";
  SettingsStartGame::scoresBest = 300;
  SettingsStartGame::ResultGame(4, 99.9f, 15);
  SettingsStartGame::ResultGame(1, 250.2f, 5);
  EXPECT_EQ(SettingsStartGame::scores, 349);
  EXPECT_EQ(SettingsStartGame::scoresBest, 349);
  EXPECT_EQ(SettingsStartGame::kills, 5);
  EXPECT_EQ(SettingsStartGame::allMoney, 20);
  EXPECT_EQ(StoreWeapons::money(), 20);
  EXPECT_EQ(StatisticsGame::GetMaxScores(), 349);
  EXPECT_EQ(StatisticsGame::GetTotalMoney(), 20);
  EXPECT_EQ(StatisticsGame::GetTotalKills(), 5);
}

// Sums stop at the largest int instead of wrapping to a negative number. Saved money and the
// lifetime total already stand there when 100 more is booked, and 1e30 is far beyond what an int
// can hold, so the score has to be limited before it is converted.
TEST_F(RunCompanionsTest, DamagedSavedFiguresDoNotOverflow) {
  SettingsStartGame::gameMode = "corridors";
  PlayerPrefsFile::SetInt("statisticTotalMoney", 2147483647);
  PlayerPrefsFile::SetInt("corridorsStore.money", 2147483647);
  StoreWeapons::set_money(2147483647);
  SettingsStartGame::ResultGame(1, 1e30f, 100);
  EXPECT_EQ(StoreWeapons::money(), 2147483647);
  EXPECT_EQ(SettingsStartGame::scores, 2147483647);
  EXPECT_EQ(StatisticsGame::GetTotalMoney(), 2147483647);
  SendHighscores::GameOver(2147483647, "");
  EXPECT_EQ(Highscores::scores(), 2147483647);
}

// NextCorridor returns the new corridor number and empties the room info list. After two calls the
// run's counter is 2 while BackgroundRandom::corridor is 3, so the two are not interchangeable
// here.
TEST_F(RunCompanionsTest, NextCorridorAdvancesTheCountersAndTheBest) {
  SettingsStartGame::gameMode = "corridors";
  SpriteRoomInfo::objects.push_back({});
  SpriteRoom::showed[0] = 7;
  EXPECT_EQ(SettingsStartGame::NextCorridor(), 1);
  EXPECT_EQ(SettingsStartGame::NextCorridor(), 2);
  EXPECT_TRUE(SpriteRoomInfo::objects.empty());
  EXPECT_EQ(SpriteRoom::showed[0], 7);  // once-only decoration lasts the whole run
  EXPECT_EQ(BackgroundRandom::corridor, 3);
  EXPECT_EQ(StatisticsGame::GetMaxLevel("corridors"), 2);
  // Going back to 0 makes the next call reach corridor 1, which is below the stored best of 2 and
  // must not replace it.
  SettingsStartGame::currentCorridor = 0;
  SettingsStartGame::NextCorridor();
  EXPECT_EQ(StatisticsGame::GetMaxLevel("corridors"), 2);
}

// Parts that are zero are left out, and hours and minutes keep a trailing space. Seconds are
// dropped once there are hours: 3725 is 1 h, 2 min and 5 s, but the 5 is not shown. Negative input
// divides toward zero, so -75 becomes -1 min and -15 s.
TEST_F(RunCompanionsTest, FullTimeTable) {
  struct Case {
    int seconds;
    const char* english;
    const char* chinese;
  };
  const Case cases[] = {
      {0, "", ""},
      {59, "59 sec.", "59 秒."},
      {60, "1 min. ", "1 分钟. "},
      {125, "2 min. 5 sec.", "2 分钟. 5 秒."},
      {3725, "1 h. 2 min. ", "1 小时. 2 分钟. "},
      {7200, "2 h. ", "2 小时. "},
      {-75, "-1 min. -15 sec.", "-1 分钟. -15 秒."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameResult::FullTime(c.seconds, false), c.english) << c.seconds;
    EXPECT_EQ(GameResult::FullTime(c.seconds, true), c.chinese) << c.seconds;
  }
}

TEST_F(RunCompanionsTest, ResultParametersOverwriteInPlaceAndDropWhenFull) {
  GameResult::SetParametr("scores", 10);
  GameResult::SetParametr("kills", 3);
  GameResult::SetParametr("scores", 20);
  EXPECT_EQ(GameResult::parameters[0].value, "20");
  engine::LogCapture log;
  // Two slots are already taken by scores and kills. p0 to p7 bring the table to ten, so p8 to p11
  // find no room and give the four log lines.
  for (int i = 0; i < 12; ++i) GameResult::SetParametr("p" + std::to_string(i), i);
  EXPECT_NE(GameResult::Find("p7"), nullptr);
  EXPECT_EQ(GameResult::Find("p8"), nullptr);
  EXPECT_EQ(log.Count("the result table is full"), 4) << "a dropped value is reported, not lost silently";
}

// The search for an existing name must go through the whole table before a free slot is used.
// Taking slot 0 as soon as it is seen empty would leave a second kills entry there beside the one
// in slot 1.
TEST_F(RunCompanionsTest, ANameBehindAFreedSlotIsUpdatedNotDuplicated) {
  GameResult::SetParametr("scores", 10);
  GameResult::SetParametr("kills", 3);
  GameResult::ResetParametr("scores");
  GameResult::SetParametr("kills", 9);
  int kills = 0;
  for (const auto& p : GameResult::parameters) kills += p.name == "kills";
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(GameResult::Find("kills")->value, "9");
  EXPECT_TRUE(GameResult::parameters[0].name.empty()) << "the freed slot stays free";
}

TEST_F(RunCompanionsTest, PlayTimeStatisticAddsEachLaunchOnce) {
  // The first launch starts from a stored total of 0 and updates twice: still counted once.
  Advance(60);
  StatisticsGame::UpdateData(0, 0, 0);
  Advance(40);
  StatisticsGame::UpdateData(0, 0, 0);
  // The second update replaces this launch's share, giving 100 and not 60 + 100. After the restart
  // the launch clock begins again, so its 50 s are added to the saved 100.
  EXPECT_EQ(StatisticsGame::GetTotalTime(), 100);
  ASSERT_TRUE(PlayerPrefsFile::Save());
  Restart();
  Advance(50);
  StatisticsGame::UpdateData(0, 0, 0);
  StatisticsGame::UpdateData(0, 0, 0);
  EXPECT_EQ(StatisticsGame::GetTotalTime(), 150);
}

// Items are joined by commas, so a comma inside a value becomes a dot, and names are trimmed. An
// item with an empty name or a blank value is skipped, as is one whose value equals the third
// argument: deaths 10 is kept, deaths 0 is not.
TEST_F(RunCompanionsTest, AddonItems) {
  SendHighscores::AddonInfo(" name ", "a,b");
  SendHighscores::AddonInfo("", "x");
  SendHighscores::AddonInfo("empty", "  ");
  SendHighscores::AddonInfo("deaths", "10", "0");
  SendHighscores::AddonInfo("deaths", "0", "0");
  // The form with one argument adds its text as it is, comma included.
  SendHighscores::AddonInfo("raw, text");
  EXPECT_EQ(SendHighscores::addonInfoTemp, "name: a.b,deaths: 10,raw, text");
  // GameOver moves the collected items to addonInfo and empties the collecting string, so the next
  // run does not inherit them.
  SendHighscores::GameOver(77, "form");
  EXPECT_EQ(SendHighscores::addonInfo, "name: a.b,deaths: 10,raw, text");
  EXPECT_TRUE(SendHighscores::addonInfoTemp.empty());
  EXPECT_EQ(Highscores::scores(), 77);
}

TEST_F(RunCompanionsTest, RoomCountsAsText) {
  ZombiesInRoom::leftTotal = {3, 0, 12};
  EXPECT_EQ(ZombiesInRoom::currentNum(), "3,0,12");
  // The commas decide the number of entries, while the values stop at the first piece that is not
  // a number: the 7 after the empty piece comes back as 0.
  ZombiesInRoom::set_currentNum("4,,7");
  EXPECT_EQ(ZombiesInRoom::leftTotal, (std::vector<int>{4, 0, 0}));
  ZombiesInRoom::set_currentNum("5,x");
  EXPECT_EQ(ZombiesInRoom::leftTotal, (std::vector<int>{5, 0}));
  ZombiesInRoom::set_currentNum("");
  EXPECT_TRUE(ZombiesInRoom::leftTotal.empty());
  EXPECT_EQ(ZombiesInRoom::currentNum(), "");
}

TEST_F(RunCompanionsTest, ScreenWishPicksTheScreenOnceAndBackReturns) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  auto screen = [&](const char* name) {
    ScreenMenu* s = engine::GameObject::Create(name, canvas->transform())->AddComponent<ScreenMenu>();
    s->group = "menu";
    return s;
  };
  ScreenMenu* main = screen("Main");
  ScreenMenu* scores = screen("Scores");
  eng_->Frame(0.02);
  ScreenMenu::screenNameDefault = "Scores";  // as ExitMainMenu("Scores") leaves it
  // The waiting name wins over the screen being shown, and it is used up by this call. Without
  // that, the next Show of Main would be sent to Scores again.
  main->Show();
  EXPECT_FALSE(main->gameObject()->activeSelf());
  EXPECT_TRUE(scores->gameObject()->activeSelf());
  EXPECT_TRUE(ScreenMenu::screenNameDefault.empty());
  main->Show();
  EXPECT_TRUE(main->gameObject()->activeSelf());
  EXPECT_FALSE(scores->gameObject()->activeSelf());
  EXPECT_EQ(main->screenBack(), scores);
  main->CloseBack();
  EXPECT_TRUE(scores->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
