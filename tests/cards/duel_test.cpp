// Turns, the timelines of the three card types, the computer's moves, the end test, and the duel
// ending exactly once.
#include <gtest/gtest.h>

#include "cards/duel_fixture.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"

namespace game::testing {
namespace {

// The computer's part (0–27 without its live card), all open but `except`.
void OpenEnemyPart(CardManager& cm, int except = -1) {
  for (int i = 0; i <= 27; ++i)
    if (i != 3 && i != except) cm.dealtCards[i]->isFlipped = true;
}

TEST_F(DuelTest, ThePlayerMovesFirstAndOnlyOnOwnFaceDownCards) {
  StartDuel();
  EXPECT_TRUE(gm().isMyTurn());
  EXPECT_TRUE(gm().canClick);
  EXPECT_EQ(DialogController::instance->whoseTurn->text, GameManager::kMyTurnText);
  Tap(10);  // the computer's part
  Tap(45);  // the player's live card
  EXPECT_FALSE(card(10).turning());
  EXPECT_EQ(card(45).angle(), Card::kFaceUp);
  EXPECT_TRUE(gm().canClick);
  Tap(30);
  EXPECT_TRUE(card(30).turning());
  EXPECT_FALSE(gm().canClick);
  EXPECT_FALSE(card(30).cardCollider->enabled());
}

TEST_F(DuelTest, FireStaysOpenAndPassesTheTurnToTheComputerWhoMovesAtOnce) {
  StartDuel();
  card(30).cardType = CardType::Fire;
  engine::LogCapture log;
  Tap(30);
  Advance(0.5 + 1.4);
  EXPECT_TRUE(card(30).isFlipped);
  EXPECT_TRUE(gm().isMyTurn());
  Advance(0.6);
  EXPECT_FALSE(gm().isMyTurn());
  EXPECT_EQ(DialogController::instance->whoseTurn->text, GameManager::kTheirTurnText);
  EXPECT_EQ(log.Count("电脑翻牌："), 1);
  Tap(31);  // not the player's turn: nothing
  EXPECT_FALSE(card(31).turning());
}

TEST_F(DuelTest, AToolTurnsBackAsANewCardThatIsNeverFireAndPassesTheTurn) {
  StartDuel();
  card(30).cardType = CardType::Tool;
  Tap(30);
  Advance(0.55);
  EXPECT_EQ(card(30).angle(), Card::kFaceUp);
  EXPECT_FALSE(card(30).isFlipped);
  // After the look the card turns back; the next draw decides its new type (1 of 0..1: Again).
  eng_->random().Script({1});
  Advance(1.7 + 0.6);
  EXPECT_EQ(card(30).angle(), Card::kFaceDown);
  EXPECT_EQ(card(30).cardType, CardType::Again);
  EXPECT_EQ(card(30).face->sprite(), cm().againMaterial.Get());
  EXPECT_FALSE(card(30).cardCollider->enabled());
  EXPECT_TRUE(gm().isMyTurn());
  Advance(1.0);
  EXPECT_TRUE(card(30).cardCollider->enabled());
  EXPECT_FALSE(gm().isMyTurn());

  // Many turns back: only Tool and Again ever come up.
  for (int i = 0; i < 200; ++i) {
    card(29).RandomInit();
    ASSERT_NE(card(29).cardType, CardType::Fire);
  }
}

TEST_F(DuelTest, AnAgainCardOnTheComputersTurnMakesItMoveAgain) {
  StartDuel();
  card(30).cardType = CardType::Fire;
  for (int i = 0; i <= 27; ++i) card(i).cardType = CardType::Again;
  engine::LogCapture log;
  Tap(30);
  Advance(0.5 + 1.8);
  ASSERT_EQ(log.Count("电脑翻牌："), 1);
  Advance(1.6);
  EXPECT_EQ(log.Count("电脑翻牌："), 1);
  Advance(0.8);
  EXPECT_EQ(log.Count("电脑翻牌："), 2);
  EXPECT_FALSE(gm().isMyTurn());
}

TEST_F(DuelTest, ThePlayerLosesWhenAllButTheLiveCardOfRowsThreeToSixAreOpen) {
  StartDuel();
  for (int i = 21; i <= 48; ++i)
    if (i != 45 && i != 30) card(i).isFlipped = true;
  cm().CheckGameEnd();
  EXPECT_FALSE(gm().isGameOver) << "26 open cards are not yet the end";
  card(30).cardType = CardType::Again;
  Tap(30);
  Advance(0.5 + 1.8);
  EXPECT_TRUE(gm().isGameOver);
  EXPECT_EQ(gm().winOrLose->text, GameManager::kLoseText);
  EXPECT_TRUE(gm().gameOverPanel->activeInHierarchy());
  EXPECT_FALSE(gm().gamePanel->activeInHierarchy());
  EXPECT_EQ(StateReports(3), 1);
}

TEST_F(DuelTest, TheSharedRowCountsForTheComputerToo) {
  StartDuel();
  OpenEnemyPart(cm(), 22);
  cm().CheckGameEnd();
  EXPECT_FALSE(gm().isGameOver);
  card(22).cardType = CardType::Again;
  Tap(22);
  Advance(0.5 + 1.8);
  EXPECT_EQ(gm().winOrLose->text, GameManager::kWinText);
}

TEST_F(DuelTest, AComputerWithoutACardToTurnLosesTheDuel) {
  StartDuel();
  OpenEnemyPart(cm());
  // Card 0 stays shut, so the end test sees no result yet, but it leaves the dealt list: the
  // computer finds no card it may turn.
  card(0).isFlipped = false;
  cm().dealtCards[0] = nullptr;
  engine::LogCapture log;
  gm().ChangeTurn();
  EXPECT_TRUE(log.Contains("牌抽完游戏结束"));
  EXPECT_EQ(gm().winOrLose->text, GameManager::kWinText);
}

TEST_F(DuelTest, AfterTheFirstResultNothingChangesTheDuel) {
  StartDuel();
  // A Fire card is turning when the duel is decided.
  card(30).cardType = CardType::Fire;
  Tap(30);
  Advance(0.2);
  gm().Win();
  ASSERT_EQ(gm().winOrLose->text, GameManager::kWinText);
  engine::LogCapture log;
  // A later loss, end test, computer move or turn change is ignored.
  for (int i = 21; i <= 48; ++i)
    if (i != 45) card(i).isFlipped = true;
  gm().Lose();
  cm().CheckGameEnd();
  cm().AIFlipCard();
  gm().ChangeTurn();
  Advance(4);
  EXPECT_EQ(gm().winOrLose->text, GameManager::kWinText);
  EXPECT_EQ(StateReports(3), 1);
  EXPECT_TRUE(gm().isMyTurn()) << "the pending flip passed the turn after the end";
  EXPECT_FALSE(log.Contains("电脑翻牌："));
  EXPECT_FALSE(log.Contains(GameManager::kLoseText));
  // Clicks do nothing either.
  Tap(33);
  EXPECT_FALSE(card(33).turning());
}

TEST_F(DuelTest, HostStatesFollowTheSceneTheStartAndTheResult) {
  StartDuel();
  EXPECT_EQ(StateReports(1), 1);
  EXPECT_EQ(StateReports(4), 1);
  EXPECT_EQ(StateReports(2), 1);
  EXPECT_EQ(StateReports(5), 0) << "the dialog was read before";
  EXPECT_EQ(StateReports(3), 0);
  gm().Lose();
  EXPECT_EQ(StateReports(3), 1);
}

TEST_F(DuelTest, EscapeGoesToTheMenuSceneWhenTheGameHasItElseToTheStartUpScene) {
  bool mainBuilt = false;
  engine::SceneManager::Register("Stand-in start", [](engine::Scene&) {});
  Load();
  gm().fallbackScene = "Stand-in start";
  auto& input = eng_->GetModule<engine::InputModule>();
  input.InjectKey(engine::KeyCode::Escape, true);
  Step();
  input.InjectKey(engine::KeyCode::Escape, false);
  Step();
  EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Stand-in start");

  engine::SceneManager::Register("Main", [&](engine::Scene&) { mainBuilt = true; });
  Load();
  gm().fallbackScene = "Stand-in start";
  input.InjectKey(engine::KeyCode::Escape, true);
  Step();
  EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Main");
  EXPECT_TRUE(mainBuilt);
}

}  // namespace
}  // namespace game::testing
