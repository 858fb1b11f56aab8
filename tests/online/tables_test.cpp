// The "ScoreTables" scene: a table shows the loading text while its request runs, the rows of the
// answer after it, the error text when the server fails; the mode buttons switch tables.
#include <gtest/gtest.h>

#include "online/element_highscores.h"
#include "online/highscores.h"
#include "online/list_last_best_players.h"
#include "platform/net/loopback_server.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "score_fixture.h"

namespace game::testing {
namespace {

// Loads the score tables scene against a loopback server and follows a request from the loading
// text to the rows or the error text. The server is created and PointAt called before Load,
// because the scene sends its first request while it loads. Later tests cover the banner, a second
// table in the same scene that moves to the next mode on each visit. It drops its loading
// components once it is filled, and disappears whole if the load fails.
class Tables : public ScoreScene {
 protected:
  engine::Text* Status() { return Find<engine::Text>("Status"); }
  // Goes by the start of the object's name, so the template "Row" and copies such as "Row-1" both
  // count. The tests index the result in table order.
  std::vector<ElementHighscores*> ActiveRows() {
    std::vector<ElementHighscores*> out;
    for (auto* e : engine::FindObjectsOfType<ElementHighscores>())
      if (e->gameObject()->name().rfind("Row", 0) == 0) out.push_back(e);
    return out;
  }
};

// Names in two scripts check that UTF-8 comes through. The same body also answers requests for
// other modes, so the tests tell the tables apart by the game field of the request, not by the
// rows.
const char* kTable = R"({"game":"corridors","days":0,"players":[
    {"position":1,"name":"Вася","scores":900},{"position":2,"name":"Петя","scores":500},
    {"position":3,"name":"李","scores":10}]})";

TEST_F(Tables, LoadingTextThenTheRowsOfTheAnswer) {
  testnet::LoopbackServer server(testnet::Mode::Body, kTable);
  PointAt(server.url("/scores"), server.url("/tables"));
  Load(content::kScoreTablesScene);
  EXPECT_EQ(Status()->text, Highscores::LoadingText());
  ASSERT_TRUE(FramesUntil([&] { return ActiveRows().size() == 3; }));
  EXPECT_EQ(Status()->text, "");
  auto rows = ActiveRows();
  EXPECT_EQ(rows[0]->positionPlayer->text, "1.");
  EXPECT_EQ(rows[0]->namePlayer->text, "Вася");
  EXPECT_EQ(rows[2]->namePlayer->text, "李");
  EXPECT_EQ(rows[2]->scores->text, "10");
  // Rows stand one row height apart from the template down; the list is as tall as its rows.
  const float h = rows[0]->GetTransform()->size().y;
  EXPECT_FLOAT_EQ(rows[1]->GetTransform()->anchoredPosition.y, rows[0]->GetTransform()->anchoredPosition.y - h);
  EXPECT_EQ(rows[1]->gameObject()->name(), "Row-1");
  Highscores* first = Find<Highscores>("Tables");
  // The list uses the row height rounded down, while the rows themselves step by the full height.
  // With a height of 40.5 the list would be 120 tall, not 121.5.
  EXPECT_FLOAT_EQ(first->containerList->size().y, std::floor(h) * 3);
  EXPECT_NE(server.lastBody().find("game=corridors&version="), std::string::npos);
  EXPECT_NE(server.lastBody().find("&days=0&version_comp=1&amount=10&russian="), std::string::npos);
}

TEST_F(Tables, AFailingServerShowsTheErrorTextAndFiresOnLoadError) {
  for (testnet::Mode mode : {testnet::Mode::Refused, testnet::Mode::Status500, testnet::Mode::Garbage,
                             testnet::Mode::NoMarker, testnet::Mode::Silent}) {
    SCOPED_TRACE(static_cast<int>(mode));
    testnet::LoopbackServer server(mode);
    PointAt(server.url("/scores"), server.url("/tables"));
    Load(content::kScoreTablesScene);
    Highscores* first = Find<Highscores>("Tables");
    int errors = 0, completed = 0;
    // The listeners can be added only after Load, which creates the table, and must be there
    // before the frames in which the request fails.
    first->onLoadError.AddListener([&] { ++errors; });
    first->onLoadCompleted.AddListener([&] { ++completed; });
    ASSERT_TRUE(FramesUntil([&] { return !first->loading(); }));
    EXPECT_EQ(Status()->text, Highscores::ErrorText());
    EXPECT_TRUE(ActiveRows().empty());
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(completed, 0);
  }
}

TEST_F(Tables, AModeButtonLoadsAndShowsItsOwnTable) {
  testnet::LoopbackServer server(testnet::Mode::Body, kTable);
  PointAt(server.url("/scores"), server.url("/tables"));
  Load(content::kScoreTablesScene);
  ASSERT_TRUE(FramesUntil([&] { return ActiveRows().size() == 3; }));
  // No frame runs between the press and the next checks: the loading text and the removal of the
  // old rows have to come from the press itself.
  Find<engine::Button>("Mode waves")->Press();
  EXPECT_EQ(Status()->text, Highscores::LoadingText());
  EXPECT_TRUE(ActiveRows().empty());
  ASSERT_TRUE(FramesUntil([&] { return ActiveRows().size() == 3; }));
  // The "&" ends the value, so a longer mode name starting with "waves" would not match.
  EXPECT_NE(server.lastBody().find("game=waves&"), std::string::npos);
  // One object carries three Highscores components; Find with that type returns a single one of
  // them, so the whole list is fetched here.
  std::vector<Highscores*> tables = engine::GameObject::Find("Tables")->GetComponents<Highscores>();
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_FALSE(tables[0]->showOnLoad);
  EXPECT_TRUE(tables[1]->showOnLoad) << "only the table shown last keeps showOnLoad";
  EXPECT_FALSE(tables[2]->showOnLoad);
}

TEST_F(Tables, AmountZeroIsOneAndTheSameButtonTwiceIsNeverDisabled) {
  engine::GameObject* go = engine::GameObject::Create("Table");
  engine::Button* b = go->AddComponent<engine::Button>();
  // Switched off while the component is added, so that its start-up code runs with the fields
  // already set. Switching it on again is what raises the amount from 0 to 1.
  go->SetActive(false);
  Highscores* h = go->AddComponent<Highscores>();
  h->amount = 0;
  h->buttonShow = b;
  h->buttonGroup = b;
  go->SetActive(true);
  EXPECT_EQ(h->amount, 1);
  h->Show();
  EXPECT_TRUE(b->interactable());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(Tables, TheBannerIsAbsentOnTheFirstVisitThenShowsTheNextModeEachTime) {
  testnet::LoopbackServer server(testnet::Mode::Body, kTable);
  PointAt(server.url("/scores"), server.url("/tables"));
  ListLastBestPlayers::ResetStatics();
  Load(content::kScoreTablesScene);
  EXPECT_EQ(engine::GameObject::Find("BestPlayers"), nullptr) << "no banner the first time";
  // The first visit had no banner, so the modes start here. The fourth visit returns to corridors,
  // which shows that the cycle of three wraps round.
  for (const char* mode : {"corridors", "waves", "crowd", "corridors"}) {
    SCOPED_TRACE(mode);
    Load(content::kScoreTablesScene);
    engine::GameObject* banner = engine::GameObject::Find("BestPlayers");
    ASSERT_NE(banner, nullptr);
    // The banner's Highscores component goes away when its load is over, which makes its absence
    // the sign to wait for.
    ASSERT_TRUE(FramesUntil([&] { return !banner->GetComponent<Highscores>(); }));
    EXPECT_EQ(banner->GetComponent<ListLastBestPlayers>(), nullptr);
    // Looks below the banner alone, since the main table has rows of its own in the same scene.
    std::vector<ElementHighscores*> rows = banner->GetComponentsInChildren<ElementHighscores>();
    ASSERT_EQ(rows.size(), 3u) << "the filled rows stay";
    EXPECT_EQ(rows[0]->namePlayer->text, "Вася");
    EXPECT_NE(server.lastBody().find(std::string("game=") + mode + "&"), std::string::npos) << server.lastBody();
  }
}

TEST_F(Tables, AFailedLoadRemovesTheBanner) {
  testnet::LoopbackServer server(testnet::Mode::Status500);
  PointAt(server.url("/scores"), server.url("/tables"));
  // The fixture has reset the statics, which would make this a first visit without a banner; the
  // flag makes it appear at once.
  ListLastBestPlayers::restart = true;
  Load(content::kScoreTablesScene);
  ASSERT_NE(engine::GameObject::Find("BestPlayers"), nullptr);
  EXPECT_TRUE(FramesUntil([&] { return engine::GameObject::Find("BestPlayers") == nullptr; }));
}

}  // namespace
}  // namespace game::testing
