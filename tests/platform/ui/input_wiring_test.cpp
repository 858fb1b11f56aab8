// The UI reads the real input module: the mouse as pointer 0 with its wheel, fingers by id, typed
// text and the editing keys, Tab, Return and Space.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_module.h"

using namespace engine;

namespace {

// Drives the UI through injected input, one frame at a time. Screen and canvas are both 1280x720,
// so a canvas unit is a pixel and the canvas centre lies at (640, 360) on the screen.
class InputWiring : public testing::Test {
 protected:
  InputWiring() {
    ui.SetScreenSizeSource([] { return Vector2{1280, 720}; });
    ui::CreateCanvas("Canvas", {1280, 720});
  }
  void Step() { eng.Frame(1.0 / 60); }
  // Press and release fall in separate frames, so two calls with the same key count as two
  // presses.
  void Key(KeyCode k) {
    input.InjectKey(k, true);
    Step();
    input.InjectKey(k, false);
    Step();
  }
  void Type(std::string s) {
    input.InjectText(std::move(s));
    Step();
  }
  // Press and release are both queued before one frame runs, so a click shorter than a frame has
  // to count. A second frame runs before the caller checks the result.
  void Click(Vector2 at) {
    input.InjectMouseButton(0, true, at);
    input.InjectMouseButton(0, false, at);
    Step();
    Step();
  }
  // The screen box of a rectangle (axis-aligned canvases only).
  Rect ScreenRect(const Component* c) {
    // Mapping two opposite corners is enough while the canvas only moves and scales. The result is
    // in the same screen pixels that Click takes.
    Rect r = c->GetComponent<RectTransform>()->rect();
    Matrix2D m = ui.LocalToScreen(c->transform());
    Vector2 a = m.MultiplyPoint(r.min()), b = m.MultiplyPoint(r.max());
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  // Must stay above the two references: members are initialised in the order of declaration, and
  // both modules are fetched from the engine.
  Engine eng;
  InputModule& input = eng.GetModule<InputModule>();
  UiModule& ui = eng.GetModule<UiModule>();
};

TEST_F(InputWiring, MouseAndFingersClickTheButtonsUnderThem) {
  Canvas* canvas = FindObjectOfType<Canvas>();
  Button* left = ui::CreateButton("left", canvas->transform(), "L");
  left->GetComponent<RectTransform>()->anchoredPosition = {-300, 0};
  Button* right = ui::CreateButton("right", canvas->transform(), "R");
  right->GetComponent<RectTransform>()->anchoredPosition = {300, 0};
  int l = 0, r = 0;
  left->onClick.AddListener([&] { ++l; });
  right->onClick.AddListener([&] { ++r; });

  // The left button's centre: 640 - 300 = 340. The right one is at 640 + 300 = 940.
  input.InjectMouseMove({340, 360});
  Step();
  EXPECT_EQ(left->currentState(), Selectable::State::Highlighted);  // the mouse hovers
  input.InjectMouseButton(0, true, {340, 360});
  Step();
  // The finger goes down while the mouse button is still held, and both are released in one frame.
  // A count of one click on each button shows that neither pointer took over or cancelled the
  // other's press.
  input.InjectTouch(1, TouchPhase::Began, {940, 360});
  Step();
  input.InjectTouch(1, TouchPhase::Ended, {940, 360});
  input.InjectMouseButton(0, false, {340, 360});
  Step();
  Step();
  EXPECT_EQ(l, 1);
  EXPECT_EQ(r, 1);
  EXPECT_FALSE(ui.IsPointerOverUi(1));  // the finger is gone
}

TEST_F(InputWiring, FocusedFieldTakesTypedTextAndBackspace) {
  Canvas* canvas = FindObjectOfType<Canvas>();
  InputField* f = ui::CreateInputField("name", canvas->transform(), "Name");
  input.InjectMouseButton(0, true, {640, 360});
  input.InjectMouseButton(0, false, {640, 360});
  Step();
  Step();
  ASSERT_TRUE(f->isFocused());
  // Each of these letters takes two bytes in UTF-8, so Backspace has to remove two bytes to leave
  // valid text.
  input.InjectText("Жук");
  Step();
  input.InjectKey(KeyCode::Backspace, true);
  Step();
  input.InjectKey(KeyCode::Backspace, false);
  // Return arrives in the same frame as the release of Backspace. It ends the edit and keeps the
  // text.
  input.InjectKey(KeyCode::Return, true);
  Step();
  EXPECT_EQ(f->text(), "Жу");
  EXPECT_FALSE(f->isFocused());
}

TEST_F(InputWiring, EditingKeysWorkWhereTheCaretIs) {
  Canvas* canvas = FindObjectOfType<Canvas>();
  InputField* f = ui::CreateInputField("name", canvas->transform(), "Name", {400, 48});
  Click({640, 360});
  ASSERT_TRUE(f->isFocused());
  Type("Player");
  Key(KeyCode::Home);
  Type("X");  // lands at the start, not at the end
  EXPECT_EQ(f->text(), "XPlayer");
  // Typing X left the caret at 1, and this moves it to 2, between P and l.
  Key(KeyCode::RightArrow);
  Key(KeyCode::Delete);  // the 'l' after the caret
  EXPECT_EQ(f->text(), "XPayer");
  Key(KeyCode::End);
  Key(KeyCode::LeftArrow);
  Type("金币");
  EXPECT_EQ(f->text(), "XPaye金币r");
  // The position counts characters, not bytes: End puts the caret at 6, LeftArrow at 5, and the
  // two typed characters bring it to 7. In bytes it would be 11.
  EXPECT_EQ(f->caretPosition(), 7u);
  Key(KeyCode::Backspace);  // one whole character, never a byte of it
  EXPECT_EQ(f->text(), "XPaye金r");
  // The caret is behind the remaining Chinese character, so it steps over it and Delete then
  // removes it from the front.
  Key(KeyCode::LeftArrow);
  Key(KeyCode::Delete);
  EXPECT_EQ(f->text(), "XPayer");
  // A held key repeats while editing (SDL's auto-repeat arrives as more key-downs).
  ASSERT_TRUE(input.Init());
  // The key stays down until the end of the test. This first press removes the e and leaves the
  // caret between y and r.
  input.InjectKey(KeyCode::Backspace, true);
  Step();
  EXPECT_EQ(f->text(), "XPayr");
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.repeat = 1;
  repeat.key.keysym.sym = SDLK_BACKSPACE;
  // SDL copies the event into its queue, so one struct can be pushed twice. The two repeats remove
  // y and then a.
  SDL_PushEvent(&repeat);
  SDL_PushEvent(&repeat);
  Step();
  EXPECT_EQ(f->text(), "XPr");
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Backspace));  // still one press for everything else
  input.InjectKey(KeyCode::Backspace, false);
  Step();
}

TEST_F(InputWiring, APressPutsTheCaretWhereItIs) {
  Canvas* canvas = FindObjectOfType<Canvas>();
  InputField* f = ui::CreateInputField("name", canvas->transform(), "Name", {400, 48});
  f->SetText("Player");
  Step();
  // Measured after a frame with the text already set. Its left edge is where the line starts, and
  // the clicks below are placed from it.
  const Rect text = ScreenRect(f->textComponent.Get());
  Click({text.x + 1, 360});  // at the start of the line
  ASSERT_TRUE(f->isFocused());
  EXPECT_EQ(f->caretPosition(), 0u);
  Type("X");
  // Beyond the seven letters but still within the 400-wide field, so the click moves the caret and
  // does not leave the field.
  Click({text.x + 300, 360});  // past the end
  EXPECT_EQ(f->caretPosition(), 7u);
  // The width of the first four letters gives the boundary between a and y. A click one pixel past
  // it is nearest to that boundary, so the caret goes to 4 and the typed y lands before the
  // existing one.
  const float between = f->textComponent->LineWidth("XPla");
  Click({text.x + between + 1, 360});
  EXPECT_EQ(f->caretPosition(), 4u);
  Type("y");
  EXPECT_EQ(f->text(), "XPlayyer");
}

TEST_F(InputWiring, LongTextScrollsInsideTheFieldAndKeepsTheCaretInView) {
  Canvas* canvas = FindObjectOfType<Canvas>();
  InputField* f = ui::CreateInputField("name", canvas->transform(), "Name", {300, 48});
  Text* text = f->textComponent.Get();
  Graphic* caret = f->caret.Get();
  ASSERT_NE(caret, nullptr);
  // The text's parent is the area it scrolls in, so its box is the range that both the caret and
  // the clip rectangles are held to.
  Rect area = ScreenRect(text->transform()->parent()->gameObject()->GetComponent<RectTransform>());
  // The boxes are measured anew at each call because scrolling moves the caret. Half a pixel is
  // allowed for rounding.
  auto caretInside = [&] {
    Rect c = ScreenRect(caret);
    return c.x >= area.x - 0.5f && c.x + c.width <= area.x + area.width + 0.5f;
  };
  Click({640, 360});
  Type("A line far too long for its field, it goes on and on");
  Step();
  EXPECT_GT(f->scrollOffset(), 100);
  EXPECT_TRUE(caretInside()) << ScreenRect(caret).x << " not in " << area.x << ".." << area.x + area.width;
  // Every quad of the text is cut to the area: nothing runs into what lies beside the field.
  int textQuads = 0;
  for (const UiQuad& q : ui.lastDrawList().quads()) {
    // Quads without a texture are plain fills and are not counted as text.
    if (q.texture == nullptr) continue;
    ++textQuads;
    ASSERT_TRUE(q.clipped);
    EXPECT_NEAR(q.clip.x, area.x, 0.5f);
    EXPECT_NEAR(q.clip.x + q.clip.width, area.x + area.width, 0.5f);
  }
  // Without this the loop above would pass on a draw list that holds no text.
  EXPECT_GE(textQuads, 1);
  Key(KeyCode::Home);
  EXPECT_FLOAT_EQ(f->scrollOffset(), 0);
  EXPECT_TRUE(caretInside());
  // Walks the caret from the start to character 30 of 52, so the view has to keep up with single
  // steps as well as with the jump to the end.
  for (int i = 0; i < 30; ++i) Key(KeyCode::RightArrow);
  EXPECT_TRUE(caretInside());
  Key(KeyCode::Return);  // the edit ends: the start of the line shows again
  EXPECT_FALSE(f->isFocused());
  EXPECT_FLOAT_EQ(f->scrollOffset(), 0);
}

TEST_F(InputWiring, TheWheelScrollsTheViewUnderTheMouse) {
  Canvas* canvas = FindObjectOfType<Canvas>();
  ScrollView* view = ui::CreateScrollView("list", canvas->transform(), {300, 300});
  // Content taller than the 300-high view, so that there is something to scroll.
  view->content->sizeDelta = {0, 1200};
  Step();
  // 1 is the top of the list, and scrolling down lowers the value.
  ASSERT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
  input.InjectMouseMove({640, 360});
  input.InjectMouseWheel({0, -3});  // towards the player: the list goes down
  Step();
  const float afterDown = view->verticalNormalizedPosition();
  EXPECT_LT(afterDown, 1);
  // One notch back after three down: the list rises, but this is not a return to the top.
  input.InjectMouseWheel({0, 1});
  Step();
  EXPECT_GT(view->verticalNormalizedPosition(), afterDown);
  input.InjectMouseMove({100, 100});  // off the view: the wheel leaves it alone
  input.InjectMouseWheel({0, -5});
  Step();
  // Had the view taken the five notches down, they would outweigh the one up and put the position
  // below afterDown.
  EXPECT_GT(view->verticalNormalizedPosition(), afterDown);
  // The module reports the wheel whether or not a widget used it, and the next frame clears it.
  EXPECT_EQ(input.mouseScrollDelta(), (Vector2{0, -5}));
  Step();
  EXPECT_EQ(input.mouseScrollDelta(), Vector2{});
}

// The widgets are created from top to bottom, 100 units apart, so creation order and screen order
// agree on where Tab goes next.
TEST_F(InputWiring, TabMovesTheFocusAndReturnOrSpaceOperateIt) {
  Canvas* canvas = FindObjectOfType<Canvas>();
  int first = 0, second = 0;
  Button* a = ui::CreateButton("a", canvas->transform(), "A");
  a->GetComponent<RectTransform>()->anchoredPosition = {0, 200};
  a->onClick.AddListener([&] { ++first; });
  Button* locked = ui::CreateButton("locked", canvas->transform(), "Locked");
  locked->GetComponent<RectTransform>()->anchoredPosition = {0, 100};
  locked->SetInteractable(false);  // skipped by Tab
  Button* b = ui::CreateButton("b", canvas->transform(), "B");
  b->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
  b->onClick.AddListener([&] { ++second; });
  Toggle* t = ui::CreateToggle("t", canvas->transform(), "T");
  t->GetComponent<RectTransform>()->anchoredPosition = {0, -100};
  InputField* f = ui::CreateInputField("f", canvas->transform(), "F");
  f->GetComponent<RectTransform>()->anchoredPosition = {0, -200};
  Step();

  Key(KeyCode::Tab);
  EXPECT_EQ(ui.selected(), a->gameObject());
  Key(KeyCode::Return);
  EXPECT_EQ(first, 1);
  Key(KeyCode::Tab);
  EXPECT_EQ(ui.selected(), b->gameObject());
  Key(KeyCode::Space);
  EXPECT_EQ(second, 1);
  Key(KeyCode::Tab);
  // Space switches the toggle on and the keypad's Enter switches it off again, so both keys
  // operate the focused widget.
  Key(KeyCode::Space);
  EXPECT_TRUE(t->isOn());
  Key(KeyCode::KeypadEnter);
  EXPECT_FALSE(t->isOn());
  Key(KeyCode::Tab);  // into the field: it takes the typing, Space included
  EXPECT_TRUE(f->isFocused());
  Type("a b");
  // A bare key press carries no text. The field takes characters from text input only, so nothing
  // is added, and the button focused earlier is not clicked either.
  Key(KeyCode::Space);
  EXPECT_EQ(f->text(), "a b");
  EXPECT_EQ(second, 1);
  Key(KeyCode::Tab);  // wraps around and ends the edit
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ui.selected(), a->gameObject());
  // Shift stays down over both Tab presses: the first wraps back from a to the field, the second
  // goes on to the toggle.
  input.InjectKey(KeyCode::LeftShift, true);
  Key(KeyCode::Tab);  // Shift+Tab goes back
  EXPECT_EQ(ui.selected(), f->gameObject());
  Key(KeyCode::Tab);
  input.InjectKey(KeyCode::LeftShift, false);
  Step();
  EXPECT_EQ(ui.selected(), t->gameObject());
  // The focus returned to the first button on the way, and arriving by Tab does not click it.
  EXPECT_EQ(first, 1);
}

TEST_F(InputWiring, ArrowsStepTheFocusedSliderAndPickDropdownOptions) {
  Canvas* canvas = FindObjectOfType<Canvas>();
  Slider* slider = ui::CreateSlider("s", canvas->transform());
  slider->GetComponent<RectTransform>()->anchoredPosition = {0, 200};
  slider->SetValueWithoutNotify(0.5f);
  Dropdown* d = ui::CreateDropdown("d", canvas->transform(), {"3", "5", "10"});
  Step();
  Key(KeyCode::Tab);
  Key(KeyCode::RightArrow);
  Key(KeyCode::RightArrow);
  // Each arrow press moves the value by 0.1: 0.5 becomes 0.7 after two, and one step back gives
  // 0.6.
  EXPECT_NEAR(slider->value(), 0.7f, 1e-5f);
  Key(KeyCode::LeftArrow);
  EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
  Key(KeyCode::Tab);
  ASSERT_EQ(ui.selected(), d->gameObject());
  Key(KeyCode::Return);
  EXPECT_TRUE(d->expanded());
  Key(KeyCode::DownArrow);
  Key(KeyCode::DownArrow);
  Key(KeyCode::DownArrow);  // stays on the last
  // The value is an index into the three options, so 2 is the last. It changes while the list is
  // still open, before anything confirms it.
  EXPECT_EQ(d->value(), 2);
  EXPECT_TRUE(d->expanded());
  Key(KeyCode::UpArrow);
  // Space closes the list and keeps the option the arrows reached, index 1.
  Key(KeyCode::Space);
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(d->value(), 1);
  EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);  // the arrows went to the focused widget only
}

// The focused widget wears a ring of the focus colour just outside its rectangle, drawn right
// after it (an open list over it covers the ring too); nothing else has one.
TEST_F(InputWiring, TheFocusShowsAsARingAroundTheWidget) {
  Canvas* canvas = FindObjectOfType<Canvas>();
  Button* a = ui::CreateButton("a", canvas->transform(), "A", {200, 56});
  Image* cover = ui::CreateImage("cover", canvas->transform(), {50, 50});
  // Finds the ring by its colour and returns positions in the draw list, which also tell what is
  // drawn before and after it.
  auto ringQuads = [&] {
    std::vector<size_t> at;
    const auto& quads = ui.lastDrawList().quads();
    for (size_t i = 0; i < quads.size(); ++i)
      if (quads[i].color == ui.focusColor) at.push_back(i);
    return at;
  };
  Step();
  EXPECT_TRUE(ringQuads().empty());
  Key(KeyCode::Tab);
  auto ring = ringQuads();
  // One quad for each side of the rectangle.
  ASSERT_EQ(ring.size(), 4u);
  // No frame runs from here on, so the indices in ring still belong to this list.
  const auto& quads = ui.lastDrawList().quads();
  Rect box = ScreenRect(a);
  for (size_t i : ring) {
    Rect r = quads[i].local;
    Vector2 lo = quads[i].toScreen.MultiplyPoint(r.min()), hi = quads[i].toScreen.MultiplyPoint(r.max());
    // A side passes if it lies wholly beyond one edge of the button. The box is 200x56 around
    // (640, 360), so the left side has to end at x = 540, give or take 0.01 for float error.
    const bool outside = hi.x <= box.x + 0.01f || lo.x >= box.x + box.width - 0.01f || hi.y <= box.y + 0.01f ||
                         lo.y >= box.y + box.height - 0.01f;
    EXPECT_TRUE(outside) << "a ring side over the button";
  }
  // After the button and its label, before the image made after it.
  EXPECT_EQ(quads.back().color, cover->color);
  EXPECT_LT(ring.back(), quads.size() - 1);
}

}  // namespace
