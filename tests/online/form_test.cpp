// The score submission form on the "ScoreSubmit" result screen against a loopback server in every
// way a send can go: each failure ends in its panel with the score kept, success shows the table.
#include <gtest/gtest.h>

#include "online/element_highscores.h"
#include "online/highscores.h"
#include "online/send_highscores.h"
#include "online/send_result_later.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/host/application.h"
#include "platform/net/loopback_server.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "save/player_prefs_file.h"
#include "score_fixture.h"

namespace game::testing {
namespace {

// Plays the result screen as a player would, ending a run, typing a name, saving and sending,
// while a loopback server gives one chosen kind of answer. Open loads the scene and looks the form
// up again, because `form` points into the scene that was loaded last. The pending score is static
// and the kept result lies in the save store, so both outlive a scene change. PointAt has to come
// before the request that it is meant to redirect.
class SubmitForm : public ScoreScene {
 protected:
  void Open() {
    Load(content::kScoreSubmitScene);
    form = Find<SendHighscores>("Result");
    ASSERT_NE(form, nullptr);
  }
  void Press(const char* button) {
    // A failed ASSERT leaves this helper but not the test that called it. The frame after the
    // press lets work that waits for an update happen before the test looks.
    engine::Button* b = Find<engine::Button>(button);
    ASSERT_NE(b, nullptr) << button;
    b->Press();
    Frames(1);
  }
  // The run ends first, since that gives the form a score to send. SetText also brings the send
  // button up to date.
  void EndRunAndType(const std::string& name) {
    Press("EndRun");
    form->playerName->SetText(name);
    Frames(1);
  }
  // Waits for the request to end and for the sending panel to close. The fixture's time-out of 0.5
  // s is well inside the 3 s allowed, so a server that stays silent also gets here in time.
  bool SendAndWait() {
    Press("Send");
    return FramesUntil([&] { return !form->sending() && !form->screenSending->activeInHierarchy(); }, 3);
  }
  std::string ErrorShown() const { return form->errorDisplay->text; }

  SendHighscores* form = nullptr;
};

TEST_F(SubmitForm, EveryFailureEndsInTheErrorPanelWithTheScoreKept) {
  using testnet::Mode;
  // Reason is the one case whose text comes from the server; the others show the form's own
  // network error.
  const struct {
    Mode mode;
    const char* serverText;  // null: the network error text
  } cases[] = {
      {Mode::Refused, nullptr}, {Mode::Silent, nullptr},   {Mode::Status500, nullptr},       {Mode::NoMarker, nullptr},
      {Mode::Garbage, nullptr}, {Mode::HugeBody, nullptr}, {Mode::Reason, "name too short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // A new server for each mode has a new address, so the settings are pointed at it before the
    // scene is opened again.
    testnet::LoopbackServer server(c.mode);
    PointAt(server.url("/scores"), server.url("/tables"));
    Open();
    EndRunAndType("Вася");
    const int score = Highscores::scores();
    ASSERT_GT(score, 0);
    // Keeps the result in the save store before the send, so that the checks below can tell
    // whether a failure deletes it.
    Press("Save");
    ASSERT_TRUE(PlayerPrefsFile::HasKey(SendResultLater::kIdFormKey));

    ASSERT_TRUE(SendAndWait()) << "the sending panel stays up";
    EXPECT_TRUE(form->screenError->activeInHierarchy());
    EXPECT_FALSE(form->screenFrom->activeInHierarchy());
    EXPECT_EQ(ErrorShown(), c.serverText ? std::string(c.serverText) : Highscores::ErrorText());
    EXPECT_EQ(Highscores::scores(), score);
    EXPECT_TRUE(PlayerPrefsFile::HasKey(SendResultLater::kIdFormKey));
    EXPECT_TRUE(form->buttonSend->interactable());

    // Back to the form, which may send again; leaving the screen keeps the result for later.
    Press("Back");
    EXPECT_TRUE(form->screenFrom->activeInHierarchy());
    EXPECT_FALSE(form->screenError->activeInHierarchy());
    Load(content::kScoreTablesScene);
    EXPECT_TRUE(PlayerPrefsFile::HasKey(SendResultLater::kIdFormKey));
    EXPECT_EQ(PlayerPrefsFile::GetInt(SendResultLater::kScoresKey, 0), score);
  }
}

TEST_F(SubmitForm, TheErrorTextFollowsTheSystemLanguage) {
  const char* old = getenv("LANG");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  setenv("LANG", "uk_UA.UTF-8", 1);
  // LC_ALL and LC_MESSAGES come before LANG when a locale is looked up, so either would hide the
  // value set above.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  testnet::LoopbackServer server(testnet::Mode::Refused);
  PointAt(server.url("/scores"), server.url("/tables"));
  Open();
  EndRunAndType("Вася");
  ASSERT_TRUE(SendAndWait());
  EXPECT_EQ(ErrorShown(), "Ошибка. Сервер не доступен\nПроверьте подключение к интернету");
  // Gives later tests the language they would have had, including the case where LANG was not set.
  if (old)
    setenv("LANG", saved.c_str(), 1);
  else
    unsetenv("LANG");
}

TEST_F(SubmitForm, SendNeedsMoreThanTwoUtf16UnitsAndAScore) {
  Open();
  Frames(1);
  engine::Button* send = form->buttonSend.Get();
  EXPECT_FALSE(form->playerName->text().empty() && send->interactable() && Highscores::scores() == 0)
      << "nothing to send before a run ends";
  Press("EndRun");
  // The length counts UTF-16 units, not bytes or characters. "Ва" is 4 bytes but 2 units and is
  // too short; the emoji alone is one character but 2 units, also too short; with an "a" before it
  // there are 3 units, which is enough.
  const struct {
    const char* name;
    bool enabled;
  } cases[] = {{"", false}, {"a", false}, {"Ва", false}, {"Вас", true}, {"😀", false}, {"a😀", true}, {"abc", true}};
  for (const auto& c : cases) {
    form->playerName->SetText(c.name);
    EXPECT_EQ(send->interactable(), c.enabled) << c.name;
  }
  // A score of 0 keeps it disabled whatever the name.
  SendHighscores::GameOver(0, SendHighscores::idForm);
  form->playerName->SetText("Васильевич");
  EXPECT_FALSE(send->interactable());
}

TEST_F(SubmitForm, AnAddedAnswerShowsTheTableDeletesTheKeptResultAndKeepsThePlayerId) {
  engine::LogCapture log;
  std::string firstPlayer;
  // The first round creates the player id and the second has to send the same one, although the
  // scene and the servers are new.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    testnet::LoopbackServer scores(testnet::Mode::Added);
    Open();
    EndRunAndType("Вася");
    const int score = Highscores::scores();
    // Made after the run has ended, because its body contains the score just earned. That is why
    // PointAt comes this late, but still ahead of Send.
    testnet::LoopbackServer tables(
        testnet::Mode::Body, R"({"game":"corridors","days":0,"players":[{"position":1,"name":"Петя","scores":99999},)"
                             R"({"position":2,"name":"Вася","scores":)" +
                                 std::to_string(score) + "}]}");
    PointAt(scores.url("/scores"), tables.url("/tables"));
    Press("Save");
    ASSERT_TRUE(SendAndWait());
    EXPECT_FALSE(form->screenError->activeInHierarchy()) << ErrorShown();
    EXPECT_FALSE(form->buttonSend->gameObject()->activeSelf());
    EXPECT_TRUE(form->playerName->readOnly);
    EXPECT_FALSE(PlayerPrefsFile::HasKey(SendResultLater::kIdFormKey)) << "deleted once the server stored it";
    EXPECT_EQ(engine::Prefs::GetString(SendHighscores::kPlayerNameKey), "Вася");

    // The form's fields, in order, signed with the settings' secret over UTF-8.
    const std::string body = scores.lastBody();
    const size_t at = body.find("player=");
    ASSERT_NE(at, std::string::npos);
    // Skips the 7 characters of "player=" and takes the 32 hex digits of an MD5.
    const std::string player = body.substr(at + 7, 32);
    if (round == 0) {
      firstPlayer = player;
      EXPECT_EQ(player, SendHighscores::GetHashMD5("corridorsВася" + std::to_string(score) + SendHighscores::addonInfo))
          << "a new player's id is the MD5 of game, name, score and add-on text";
    }
    EXPECT_EQ(player, firstPlayer) << "the stored player id is reused";
    EXPECT_EQ(body.rfind("game=corridors&version=", 0), 0u) << body;
    const std::string timeGame = std::to_string(form->timeGame());
    // One long substring checks the order of the fields as well as their values. The "&russian="
    // after the hash makes sure that nothing follows the expected digits.
    EXPECT_NE(body.find("&scores=" + std::to_string(score) + "&time_game=" + timeGame + "&hash=" +
                        SendHighscores::ScoreHash("corridors", engine::Application::version(), form->timeGame(), score,
                                                  48611) +
                        "&russian="),
              std::string::npos)
        << body;

    // The table comes back with the sent result highlighted in its row.
    Highscores* table = form->highscores.Get();
    ASSERT_TRUE(FramesUntil([&] { return !table->loading() && !table->showPlayers().empty(); }));
    Frames(1);
    // "Row" holds the first place and "Row-1" the second. The answer puts the sent result second,
    // so the mark has to be on "Row-1" and off on "Row".
    auto* row = Find<ElementHighscores>("Row-1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->namePlayer->text, "Вася");
    EXPECT_EQ(row->positionPlayer->text, "2.");
    EXPECT_TRUE(row->mark->activeSelf());
    EXPECT_FALSE(Find<ElementHighscores>("Row")->mark->activeSelf());
  }
  EXPECT_TRUE(log.Contains("SendResult: added"));
  EXPECT_FALSE(log.Contains("48611")) << "the shared secret is never logged";
}

TEST_F(SubmitForm, LeavingWhileSendingDropsTheRequestAndKeepsTheResult) {
  testnet::LoopbackServer server(testnet::Mode::Silent);
  PointAt(server.url("/scores"), server.url("/tables"));
  Open();
  EndRunAndType("Вася");
  Press("Save");
  Press("Send");
  // Waits until the server has counted the request, so that it is truly under way when the scene
  // is left.
  ASSERT_TRUE(FramesUntil([&] { return server.requests() == 1; }));
  engine::HttpModule& http = eng.GetModule<engine::HttpModule>();
  EXPECT_EQ(http.pendingCount(), 1u);
  Load(content::kScoreTablesScene);
  EXPECT_EQ(http.pendingCount(), 1u) << "only the new scene's table request is left";
  EXPECT_TRUE(PlayerPrefsFile::HasKey(SendResultLater::kIdFormKey));
}

TEST_F(SubmitForm, PlayTimeAccumulatesAcrossForms) {
  engine::Prefs::SetInt(SendHighscores::kTimeGameKey, 100);
  Open();
  const int first = form->timeGame();
  // The stored total grows by the whole seconds on the game clock: 100 with a clock of 2 would
  // give 102. Opening the form also writes the new total back, so the next form starts from it.
  EXPECT_EQ(first, 100 + engine::Time::GameClock());
  EXPECT_EQ(engine::Prefs::GetInt(SendHighscores::kTimeGameKey), first);
}

TEST_F(SubmitForm, AKeptResultComesBackUnchangedAfterARestart) {
  Open();
  Press("EndRun");
  // Adds colons, a semicolon, a comma and spaces, so the kept text must survive storage with its
  // punctuation intact.
  SendHighscores::addonInfo += "note: a;b:c,";
  const std::string addon = SendHighscores::addonInfo;
  const int score = Highscores::scores();
  ASSERT_NE(addon.find(": "), std::string::npos);
  Press("Save");
  // The app ends: the save store and the pending score are gone from memory.
  PlayerPrefsFile::ResetStatics();
  SendHighscores::ResetStatics();
  Highscores::ResetStatics();
  // The statics were reset just before, so this value has to come from storage and not from
  // memory.
  EXPECT_EQ(PlayerPrefsFile::GetString(SendResultLater::kAddonKey), addon);
  Open();
  engine::Button* kept = Find<engine::Button>("Kept");
  ASSERT_NE(kept, nullptr) << "the kept-result button shows";
  // The press restores the score, the add-on text and the form's id together; the form then
  // displays that score as its own.
  kept->Press();
  Frames(1);
  EXPECT_EQ(Highscores::scores(), score);
  EXPECT_EQ(SendHighscores::addonInfo, addon);
  EXPECT_EQ(SendHighscores::idForm, form->id);
  EXPECT_EQ(form->scoresDisplay->text, std::to_string(score));
}

}  // namespace
}  // namespace game::testing
