// The tips panel and the one-time intro dialog: "Dialoged" absent, 0 (closed in the middle of the
// dialog) and 1, the lines and their backgrounds, and the dialog's table of lines.
#include <gtest/gtest.h>

#include "cards/dialog_lines.h"
#include "cards/duel_fixture.h"
#include "cards/tips_manager.h"
#include "platform/anim/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game::testing {
namespace {

// Adds access to the dialog and the way into it. dc() dereferences the controller's instance, so
// the tests below call Load() before they use it or the helpers.
class IntroTest : public DuelTest {
 protected:
  DialogController& dc() { return *DialogController::instance.Get(); }
  // The title's start button, then the tips panel's.
  void OpenTipsAndPressStart() {
    // The steps depend on each other: the tips panel must be open before its own start button can
    // be pressed. A failed ASSERT here leaves just this helper, so the calling test would still
    // run on.
    gm().GameStart();
    Step();
    ASSERT_TRUE(gm().tipsPanel->activeInHierarchy());
    TipsManager* tips = gm().tipsPanel->GetComponent<TipsManager>();
    ASSERT_NE(tips, nullptr);
    tips->GameStart();
    Step();
  }
  // True when the box and the next button are both active, so a false result means that at least
  // one of them is hidden.
  bool DialogShown() { return dc().dialogBox->activeInHierarchy() && dc().dialogNextButton->activeInHierarchy(); }
};

TEST_F(IntroTest, FirstLaunchPlaysEveryLineOnceWithItsBackgroundsThenDeals) {
  Load();
  // Six short lines replace the scene's own, enough to cross both background changes: to the
  // second sprite at "d" (index 3) and back to the first at "f" (index 5).
  dc().dialogLines = {"a", "b", "c", "d", "e", "f"};
  engine::LogCapture log;
  OpenTipsAndPressStart();
  EXPECT_FALSE(gm().tipsPanel->activeInHierarchy());
  EXPECT_TRUE(log.Contains("进入教程"));
  // State 5 is reported once on this path and not at all when the dialog is skipped, which tells
  // the two launches apart.
  EXPECT_EQ(StateReports(5), 1);
  EXPECT_TRUE(engine::Prefs::HasKey(DialogController::kDialogedKey));
  // The fallback of -1 keeps a stored 0 apart from a missing key. The 0 is written as the dialog
  // opens and becomes 1 at its end.
  EXPECT_EQ(engine::Prefs::GetInt(DialogController::kDialogedKey, -1), 0);
  EXPECT_TRUE(DialogShown());
  const engine::Sprite* first = dc().dialogBackgroundSprite[0].Get();
  const engine::Sprite* second = dc().dialogBackgroundSprite[1].Get();
  // With equal sprites the background checks below would pass whatever was shown.
  ASSERT_NE(first, second);

  struct Seen {
    std::string text;
    const engine::Sprite* background;
  };
  const Seen expected[] = {{"a", first}, {"b", first}, {"c", first}, {"d", second}, {"e", second}, {"f", first}};
  EXPECT_EQ(dc().dialogText->text, "a");
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    // Opening the dialog already shows "a", so the first round presses nothing and five presses
    // reach "f".
    if (i > 0) dc().ShowNextDialog();
    EXPECT_EQ(dc().dialogText->text, expected[i].text);
    EXPECT_EQ(dc().backgroundImage->sprite.Get(), expected[i].background);
    EXPECT_TRUE(cm().dealtCards.empty());
  }
  // The sixth press finds no line left: it closes the dialog, stores 1 and starts the deal.
  dc().ShowNextDialog();
  EXPECT_TRUE(log.Contains("教程结束!"));
  EXPECT_FALSE(DialogShown());
  EXPECT_TRUE(gm().gamePanel->activeInHierarchy());
  EXPECT_EQ(engine::Prefs::GetInt(DialogController::kDialogedKey, -1), 1);
  EXPECT_EQ(StateReports(2), 1);
  Advance(kDealSeconds);
  EXPECT_EQ(cm().dealtCards.size(), 49u);
  // A stray press of the next button starts nothing twice.
  dc().ShowNextDialog();
  // Waits a whole deal again, so that a second one would have time to show as extra cards or
  // another report of state 2.
  Advance(kDealSeconds);
  EXPECT_EQ(cm().dealtCards.size(), 49u);
  EXPECT_EQ(StateReports(2), 1);
}

TEST_F(IntroTest, SecondLaunchGoesFromTheTipsStraightToTheDeal) {
  engine::Prefs::SetInt(DialogController::kDialogedKey, 1);
  Load();
  engine::LogCapture log;
  OpenTipsAndPressStart();
  EXPECT_TRUE(log.Contains("已经过教程，直接进入游戏"));
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(StateReports(5), 0);
  Advance(kDealSeconds);
  EXPECT_EQ(cm().dealtCards.size(), 49u);
  EXPECT_TRUE(gm().isMyTurn());
}

// Closed in the middle of the dialog: the value 0 is taken as never shown, so the dialog plays
// again and the duel can begin.
TEST_F(IntroTest, ADialogLeftUnfinishedPlaysAgain) {
  engine::Prefs::SetInt(DialogController::kDialogedKey, 0);
  Load();
  engine::LogCapture log;
  OpenTipsAndPressStart();
  EXPECT_TRUE(log.Contains("进入教程"));
  EXPECT_TRUE(DialogShown());
  // Runs one press past the end: with six lines, five presses reach the last, the sixth closes the
  // dialog and the seventh must do no harm.
  for (size_t i = 0; i <= dc().dialogLines.size(); ++i) dc().ShowNextDialog();
  Advance(kDealSeconds);
  EXPECT_EQ(cm().dealtCards.size(), 49u);
  EXPECT_EQ(engine::Prefs::GetInt(DialogController::kDialogedKey, -1), 1);
}

TEST_F(IntroTest, TheSceneHasItsLinesAndTheTipsPanelPlaysInAndOut) {
  Load();
  EXPECT_GE(dc().dialogLines.size(), 5u) << "the fourth line changes the background";
  engine::Animator* animator = gm().tipsPanel->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  gm().GameStart();
  Step(2);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Show"));
  Advance(1);
  EXPECT_NEAR(gm().tipsPanel->transform()->localScale().x, 1, 1e-3f);
}

TEST(DialogLines, DamagedTablesAndEntriesAreSkippedWithAWarning) {
  engine::LogCapture log;
  struct Case {
    const char* json;
    std::vector<std::string> lines;
  };
  // A bad entry costs only itself, while a wrong root, a missing or mistyped "lines" or cut-off
  // text gives an empty list.
  const Case cases[] = {
      {R"({"lines": ["one", "two"]})", {"one", "two"}},
      {R"({"lines": ["one", 2, null, "", {"x": 1}, "three"]})", {"one", "three"}},
      {R"({"lines": "one"})", {}},
      {R"({"other": []})", {}},
      {R"(["one"])", {}},
      {"{\"lines\": [\"one\"", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(ParseDialogLines(c.json, "test"), c.lines);
  }
  // One capture spans the whole table. Six of the seven inputs are damaged, so six warnings are
  // the least expected; an input with several bad entries may log more.
  EXPECT_GE(log.Count("Dialog: test"), 6);
}

}  // namespace
}  // namespace game::testing
