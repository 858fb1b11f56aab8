// Pointer routing: which widget receives which event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/scroll_view.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Records every pointer event that reaches its object.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerHoldHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
  ENGINE_COMPONENT(Probe)
 public:
  // Grows in step with ids: entry i of both vectors describes the same event, so Note is the one
  // place that appends to them.
  std::vector<std::string> log;
  std::vector<int> ids;
  void Note(const char* what, const PointerEventData& e) {
    log.push_back(what);
    ids.push_back(e.pointerId);
  }
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
  void OnPointerHold(PointerEventData& e) override { Note("hold", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begindrag", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("enddrag", e); }
  int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
};

// The fixture's Down, Move, Up and Lift each run a frame, so their events have been delivered when
// they return. Up leaves the pointer in place, unpressed and still hovering; only Lift or erasing
// the entry removes it.
class Routing : public uitest::UiFixture {};

TEST_F(Routing, FrontMostOfOverlappingButtonsGetsTheClick) {
  // Buttons are 200 wide, so "back" covers x from -100 to 100 and "front" from -50 to 150. That
  // puts 20 in both and -80 in "back" alone.
  int back = 0, front = 0;
  CountingButton("back", {0, 0}, back);
  CountingButton("front", {50, 0}, front);  // later sibling: drawn over "back"
  Click({20, 0});                           // inside both
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  Click({-80, 0});  // only "back"
  EXPECT_EQ(back, 1);
  EXPECT_EQ(front, 1);
}

TEST_F(Routing, SiblingOrderDecidesTheFrontAndCanBeChanged) {
  int a = 0, b = 0;
  Button* first = CountingButton("a", {0, 0}, a);
  CountingButton("b", {0, 0}, b);
  Click({0, 0});
  EXPECT_EQ(b, 1);
  // Being last among the siblings means being in front, so "a" now takes the click although
  // neither button has moved.
  first->transform()->SetAsLastSibling();
  Click({0, 0});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST_F(Routing, CatchingImageBlocksWhatIsBehindAndANonCatchingOneDoesNot) {
  int clicks = 0;
  CountingButton("button", {0, 0}, clicks);
  Image* cover = ui::CreateImage("cover", root(), {400, 400}, Color::Clear());  // invisible, still catches
  Click({0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui.Raycast(Screen({0, 0})), cover->gameObject());
  cover->raycastTarget = false;
  Click({0, 0});
  EXPECT_EQ(clicks, 1);
  // Catching is switched on again so that the inactive object alone explains why the next click
  // gets through.
  cover->raycastTarget = true;
  cover->gameObject()->SetActive(false);
  Click({0, 0});
  EXPECT_EQ(clicks, 2);
}

TEST_F(Routing, NonClickableButtonIgnoresClicksButStillBlocks) {
  int back = 0, front = 0;
  CountingButton("back", {0, 0}, back);
  Button* b = CountingButton("front", {0, 0}, front);
  b->SetInteractable(false);
  Click({0, 0});
  EXPECT_EQ(front, 0);
  EXPECT_EQ(back, 0);
  // Press does not go through pointer routing, so the count staying at 0 shows that the button
  // itself refuses while it is not interactable.
  b->Press();
  EXPECT_EQ(front, 0);
  b->SetInteractable(true);
  Click({0, 0});
  EXPECT_EQ(front, 1);
}

TEST_F(Routing, ClickNeedsTheReleaseOverThePressedButton) {
  int a = 0, b = 0;
  CountingButton("a", {-300, 0}, a);
  CountingButton("b", {300, 0}, b);
  // The press belongs to "a" and the release happens over "b", so neither has both halves of a
  // click.
  Down({-300, 0});
  Move({300, 0});
  Up();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  Down({-300, 0});
  // The button covers x from -400 to -200. Moving 50 units inside it does not cancel the press,
  // however long the path, because nothing here takes a drag.
  Move({-250, 10});  // still on it
  Up();
  EXPECT_EQ(a, 1);
}

TEST_F(Routing, EventsBubbleToTheNearestObjectWithAHandler) {
  int clicks = 0;
  Button* b = CountingButton("button", {0, 0}, clicks);
  // The label catches too, but it has no handler: its parent button gets the click.
  Text* label = ui::LabelOf(b->gameObject());
  ASSERT_NE(label, nullptr);
  // The label now becomes the object that is hit, so the click can reach the button only by
  // passing up from child to parent.
  label->raycastTarget = true;
  Click({0, 0});
  EXPECT_EQ(clicks, 1);
  // A handler on the label itself takes the events instead.
  auto* p = label->gameObject()->AddComponent<Probe>();
  Click({0, 0});
  EXPECT_EQ(clicks, 1);
  // The probe handles every pointer event, so the search upwards ends at the label and the
  // button's count stays at 1.
  EXPECT_EQ(p->Count("click"), 1);
}

TEST_F(Routing, SequenceOfOnePressWithEnterAndExit) {
  Image* img = ui::CreateImage("target", root(), {100, 100});
  auto* p = img->gameObject()->AddComponent<Probe>();
  fingers[0] = {0, Screen({500, 300}), false, 0};  // the mouse, away from the target
  Step();
  // Hovering alone raises enter. After the release the pointer is still over the target, so exit
  // comes only with the move to x = 300, outside the 50 units the image extends from its centre.
  Move({0, 0});
  Down({0, 0});
  Up();
  Move({300, 0});
  EXPECT_EQ(p->log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(Routing, FingersAreTrackedByIdAndAVanishedFingerIsReleased) {
  Image* left = ui::CreateImage("left", root(), {200, 200});
  left->GetComponent<RectTransform>()->anchoredPosition = {-300, 0};
  Image* right = ui::CreateImage("right", root(), {200, 200});
  right->GetComponent<RectTransform>()->anchoredPosition = {300, 0};
  auto* pl = left->gameObject()->AddComponent<Probe>();
  auto* pr = right->gameObject()->AddComponent<Probe>();
  Down({-300, 0}, 3);
  Down({300, 0}, 7);
  Up(7);  // the right finger lifts: only the right image is clicked
  EXPECT_EQ(pr->Count("click"), 1);
  // Finger 3 is still down; the release of finger 7 must not end its press.
  EXPECT_EQ(pl->Count("up"), 0);
  EXPECT_TRUE(ui.IsPointerOverUi(3));
  Lift(3);  // gone without a release frame: released where it was, then it leaves
  EXPECT_EQ(pl->log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
  // Every event carries the finger's own id, including those raised after its sample has
  // disappeared.
  EXPECT_EQ(pl->ids, (std::vector<int>{3, 3, 3, 3, 3}));
  EXPECT_FALSE(ui.IsPointerOverUi(3));
}

TEST_F(Routing, TwoFingersOnOneButtonClickTwice) {
  int clicks = 0;
  CountingButton("b", {0, 0}, clicks);
  // Each finger keeps its own press, so lifting the first neither ends nor uses up the press of
  // the second.
  Down({-20, 0}, 1);
  Down({20, 0}, 2);
  Up(1);
  Up(2);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Routing, PressAndHoldFiresOnceAfterTheHoldTime) {
  Image* img = ui::CreateImage("target", root(), {100, 100});
  auto* p = img->gameObject()->AddComponent<Probe>();
  ui.holdSeconds = 0.5f;
  Down({0, 0});
  // Down has already run one frame, so 21 frames make about 0.35 s, short of the 0.5 s hold time.
  // The next 20 bring it to about 0.68 s, and the 60 after that must not fire again.
  Step(20);  // 1/3 s
  EXPECT_EQ(p->Count("hold"), 0);
  Step(20);
  EXPECT_EQ(p->Count("hold"), 1);
  Step(60);
  EXPECT_EQ(p->Count("hold"), 1);
  Up();
  // A new press counts from zero: 11 frames are about 0.18 s, so the total stays at one hold.
  Down({0, 0});
  Step(10);
  Up();
  EXPECT_EQ(p->Count("hold"), 1);
}

TEST_F(Routing, HoldRunsOnRealTimeWhileTheGameIsPaused) {
  Image* img = ui::CreateImage("target", root(), {100, 100});
  auto* p = img->gameObject()->AddComponent<Probe>();
  // With a time scale of 0 a timer on game time would stand still. The 41 frames still amount to
  // about 0.68 s of real time, enough for the default hold time.
  Time::SetTimeScale(0);
  Down({0, 0});
  Step(40);
  EXPECT_EQ(p->Count("hold"), 1);
}

TEST_F(Routing, DragStartsPastTheThresholdAndEndsAtRelease) {
  Image* img = ui::CreateImage("pad", root(), {400, 400});
  auto* p = img->gameObject()->AddComponent<Probe>();
  Down({0, 0});
  Move({5, 0});  // under the threshold
  EXPECT_EQ(p->Count("begindrag"), 0);
  // The move that crosses the threshold raises both begindrag and the first drag; the move to 80
  // adds the second drag.
  Move({40, 0});
  Move({80, 0});
  Up();
  // The click still comes, between up and enddrag, because the pad that was pressed also took the
  // drag and the pointer is still within its 200 units on either side.
  EXPECT_EQ(p->log, (std::vector<std::string>{"enter", "down", "begindrag", "drag", "drag", "up", "click", "enddrag"}));
}

TEST_F(Routing, DraggingAScrollViewCancelsTheButtonPressedInIt) {
  ScrollView* sv = ui::CreateScrollView("list", root(), {400, 300});
  sv->content->sizeDelta = {0, 1000};
  int clicks = 0;
  Button* b = CountingButton("item", {0, -60}, clicks, sv->content->transform());
  auto* brt = b->GetComponent<RectTransform>();
  brt->anchorMin = brt->anchorMax = {0.5f, 1};
  Step();
  // The view reaches 150 units above the centre, its border takes 4, and the button's centre is 60
  // below the content's top, so the press lands at y = 86.
  Vector2 onButton = {0, 150 - 4 - 60};
  Down(onButton);
  EXPECT_EQ(b->currentState(), Selectable::State::Pressed);
  // The button does not take drags, so the scroll view above it in the hierarchy does, and the
  // start of that drag ends the button's press. Moving up pulls the content away from its top,
  // which lowers the position below 1.
  Move(onButton + Vector2{0, 30});
  Move(onButton + Vector2{0, 60});
  Up();
  EXPECT_EQ(clicks, 0);
  EXPECT_NE(b->currentState(), Selectable::State::Pressed);
  EXPECT_LT(sv->verticalNormalizedPosition(), 1.0f);
}

TEST_F(Routing, DestroyingTheButtonInItsOwnClickIsSafe) {
  Button* b = ui::CreateButton("b", root(), "x");
  int clicks = 0;
  // The button is destroyed partway through the test, so the listener and the last check go
  // through a Ref, which then reads as null, and never through b. The second click lands on the
  // same spot and must find nothing.
  Ref<GameObject> obj(b->gameObject());
  b->onClick.AddListener([&] {
    ++clicks;
    if (GameObject* g = obj.Get()) Destroy(g);
  });
  Click({0, 0});
  Click({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(obj.IsNull());
}

TEST_F(Routing, HiddenWhilePressedNeverClicksAndComesBackUnpressed) {
  int clicks = 0;
  Button* b = CountingButton("b", {0, 0}, clicks);
  Down({0, 0});
  b->gameObject()->SetActive(false);
  // The release arrives while the object is inactive. The press must already be forgotten, or
  // showing the button again would leave it pressed.
  Up();
  b->gameObject()->SetActive(true);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b->currentState(), Selectable::State::Normal);
}

TEST_F(Routing, ButtonsTintTheirGraphicByState) {
  int clicks = 0;
  Button* b = CountingButton("b", {0, 0}, clicks);
  Graphic* g = b->targetGraphic.Get();
  ASSERT_NE(g, nullptr);
  Step();
  EXPECT_EQ(g->stateTint(), b->colors.normalColor);
  Down({0, 0});
  EXPECT_EQ(g->stateTint(), b->colors.pressedColor);
  Up();
  EXPECT_EQ(g->stateTint(), b->colors.highlightedColor);  // the mouse is still over it
  // The tint is read without another frame, so SetInteractable has to apply the new state at once,
  // even with the pointer still over the button.
  b->SetInteractable(false);
  EXPECT_EQ(g->stateTint(), b->colors.disabledColor);
}

// Each state must show: the pointer over a button brightens it, a press darkens it, a disabled one
// fades, on the default blue and on a light face alike.
TEST_F(Routing, ButtonStatesLookClearlyApart) {
  for (Color face : {Color{0.22f, 0.42f, 0.78f, 1}, Color{0.95f, 0.6f, 0.2f, 1}}) {
    SCOPED_TRACE(testing::PrintToString(face.r));
    int clicks = 0;
    Button* b = CountingButton("b", {0, 0}, clicks);
    Graphic* g = b->targetGraphic.Get();
    g->color = face;
    // Compares colours as they can appear on screen: a tint that pushes a channel above 1 makes no
    // visible difference beyond 1.
    auto drawn = [&] {
      Color c = g->drawColor();
      auto clamp = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
      return Color{clamp(c.r), clamp(c.g), clamp(c.b), clamp(c.a)};
    };
    // Takes the largest difference in a single channel, alpha included, so a state that only fades
    // still counts as different.
    auto apart = [](Color x, Color y) {
      return std::max({std::fabs(x.r - y.r), std::fabs(x.g - y.g), std::fabs(x.b - y.b), std::fabs(x.a - y.a)});
    };
    // A pointer resting over the button would make the first reading the highlighted colour
    // instead of the normal one.
    fingers.erase(0);
    Step();
    const Color normal = drawn();
    fingers[0] = {0, Screen({0, 0}), false, 0};  // hovering
    Step();
    const Color highlighted = drawn();
    Down({0, 0});
    const Color pressed = drawn();
    Up();
    b->SetInteractable(false);
    const Color disabled = drawn();
    // Green has room to rise on both faces, from 0.42 and 0.6. Red on the light face starts at
    // 0.95 and could gain at most 0.05 after clamping.
    EXPECT_GT(highlighted.g, normal.g + 0.05f);
    EXPECT_LT(pressed.g, normal.g - 0.05f);
    EXPECT_GT(apart(disabled, normal), 0.05f);
    EXPECT_GT(apart(disabled, pressed), 0.05f);
    EXPECT_GT(apart(disabled, highlighted), 0.05f);
    // Clears away the button and the pointer, and runs a frame, so that the next face starts
    // without leftovers from this one.
    Destroy(b->gameObject());
    fingers.erase(0);
    Step();
  }
}

TEST_F(Routing, ScaledCanvasMapsScreenPixelsToCanvasUnits) {
  screen = {2560, 1440};  // twice the reference: the canvas scale is 2
  int clicks = 0;
  CountingButton("b", {300, 0}, clicks);  // 200x100 units at (300, 0) -> 400x200 pixels at (1880, 720)
  // Screen() adds the fixed centre (640, 360), which does not fit this screen, so raw pixels are
  // used. The button extends 200 pixels from x = 1880: 2070 is inside and 2090 outside.
  fingers[0] = {0, {1880 + 190, 720}, true, 0};
  Step();
  fingers[0].pressed = false;
  Step();
  EXPECT_EQ(clicks, 1);
  fingers[0] = {0, {1880 + 210, 720}, true, 0};  // just outside
  Step();
  fingers[0].pressed = false;
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, RotatedAndScaledWidgetsHitByTheirShape) {
  int clicks = 0;
  Button* b = CountingButton("b", {0, 0}, clicks);  // 200x100
  b->transform()->SetLocalEulerZ(90);               // now 100 wide, 200 tall
  // Turned by 90 degrees, the button reaches 100 units up and 50 sideways, so (0, 90) hits and
  // (90, 0) misses; testing the unrotated rectangle would give the opposite result for both.
  Click({0, 90});
  EXPECT_EQ(clicks, 1);
  Click({90, 0});
  EXPECT_EQ(clicks, 1);
  b->transform()->SetLocalEulerZ(0);
  b->transform()->SetLocalScale({0.5f, 0.5f, 1});  // 100x50
  // At half scale the button reaches 50 units sideways, so 60 misses and 40 hits.
  Click({60, 0});
  EXPECT_EQ(clicks, 1);
  Click({40, 0});
  EXPECT_EQ(clicks, 2);
}

TEST_F(Routing, CanvasSortingOrderPutsAWholeCanvasInFront) {
  int clicks = 0;
  CountingButton("b", {0, 0}, clicks);
  Canvas* top = ui::CreateCanvas("Top", {1280, 720}, 0.5f, 5);
  Image* cover = ui::CreateImage("cover", top->transform(), {300, 300}, Color::Clear());
  Click({0, 0});
  EXPECT_EQ(clicks, 0);
  // The order is changed on a live canvas and has to count from the next click on: the cover falls
  // behind the fixture's canvas and the button is reachable again.
  top->sortingOrder = -5;
  Click({0, 0});
  EXPECT_EQ(clicks, 1);
  (void)cover;
}

}  // namespace
