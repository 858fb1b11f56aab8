// Widget state: slider, toggle, dropdown, input field, image fill, and the UTF-8 counting they use.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/dropdown.h"
#include "platform/ui/graphic_fade.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_edit.h"
#include "platform/ui/toggle.h"
#include "platform/ui/utf8.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class Widgets : public uitest::UiFixture {};

// A component a scene binds by method name.
class Sink : public Component {
  ENGINE_COMPONENT(Sink)
 public:
  std::vector<float> floats;
  std::vector<int> ints;
  std::vector<std::string> strings;
  void OnFloat(float v) { floats.push_back(v); }
  void OnInt(int v) { ints.push_back(v); }
  void OnString(const std::string& s) { strings.push_back(s); }
  static void DeclareMethods(MethodTable& m) {
    m.Add("OnFloat", &Sink::OnFloat);
    m.Add("OnInt", &Sink::OnInt);
    m.Add("OnString", &Sink::OnString);
  }
};

TEST_F(Widgets, SliderNotifiesOnlyOnARealChange) {
  Slider* s = ui::CreateSlider("s", root());
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetValue(0.25f);
  s->SetValue(0.25f);                                    // same value
  s->SetValue(2.0f);                                     // clamped to 1
  s->SetValue(5.0f);                                     // still 1: no change
  s->SetValue(std::numeric_limits<float>::quiet_NaN());  // refused
  s->SetValueWithoutNotify(0.5f);
  s->SetValue(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
  EXPECT_FLOAT_EQ(s->value(), 0.5f);
}

TEST_F(Widgets, SliderRangeAndWholeNumbers) {
  Slider* s = ui::CreateSlider("s", root());
  auto* sink = s->gameObject()->AddComponent<Sink>();
  s->onValueChanged.AddPersistent(sink, "OnFloat");
  s->SetRange(0, 10);
  s->SetWholeNumbers(true);
  s->SetValue(3.4f);
  s->SetValue(3.2f);  // rounds to the same 3
  s->SetValue(3.6f);
  EXPECT_EQ(sink->floats, (std::vector<float>{3, 4}));
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.4f);
  s->SetRange(20, 10);  // given backwards: 10..20, value moves up to 10
  EXPECT_FLOAT_EQ(s->minValue(), 10);
  EXPECT_FLOAT_EQ(s->value(), 10);
  EXPECT_EQ(sink->floats.back(), 10);
}

TEST_F(Widgets, SliderFollowsThePointerAndMovesItsFill) {
  Slider* s = ui::CreateSlider("s", root(), {400, 40});  // x from -200 to 200
  int changes = 0;
  s->onValueChanged.AddListener([&](float) { ++changes; });
  Down({-100, 0});
  EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
  Move({100, 0});
  EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
  Move({900, 0});
  EXPECT_FLOAT_EQ(s->value(), 1);
  Move({950, 0});  // dragged further out: still 1, no notification
  Up();
  EXPECT_EQ(changes, 3);
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 1);
  s->SetInteractable(false);
  Down({-100, 0});
  Up();
  EXPECT_FLOAT_EQ(s->value(), 1);
}

TEST_F(Widgets, ToggleFlipsOnClickAndNotifiesOnlyOnChange) {
  Toggle* t = ui::CreateToggle("t", root(), "Sound");
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
  Step();
  EXPECT_FALSE(t->graphic->enabled());
  Click({0, 0});
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(t->graphic->enabled());
  t->SetIsOn(true);
  t->SetIsOnWithoutNotify(false);
  Click({0, 0});
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
  t->SetInteractable(false);
  Click({0, 0});
  EXPECT_TRUE(t->isOn());
}

TEST_F(Widgets, DropdownKeepsItsIndexInsideTheOptions) {
  Dropdown* d = ui::CreateDropdown("d", root(), {"3", "5", "10"});
  auto* sink = d->gameObject()->AddComponent<Sink>();
  d->onValueChanged.AddPersistent(sink, "OnInt");
  d->SetValue(2);
  d->SetValue(9);   // clamped to 2: no change
  d->SetValue(-4);  // clamped to 0
  EXPECT_EQ(sink->ints, (std::vector<int>{2, 0}));
  EXPECT_EQ(d->captionText->text, "3");
  d->SetOptions({"a"});
  EXPECT_EQ(d->value(), 0);
  d->ClearOptions();
  EXPECT_EQ(d->value(), 0);
  EXPECT_EQ(d->captionText->text, "");
  d->Show();  // nothing to show
  EXPECT_FALSE(d->expanded());
}

TEST_F(Widgets, DropdownOpensAListAndAPickedItemSelectsAndCloses) {
  Dropdown* d = ui::CreateDropdown("d", root(), {"one", "two", "three"}, {240, 40});
  int clicksBehind = 0;
  CountingButton("behind", {0, -200}, clicksBehind);
  std::vector<int> seen;
  d->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
  Click({0, 0});
  ASSERT_TRUE(d->expanded());
  // Items of 40 open below the dropdown (its bottom edge at y = -20): "three" is the third.
  Click({0, -20 - 2 - 40 * 2 - 20});
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(seen, (std::vector<int>{2}));
  EXPECT_EQ(d->captionText->text, "three");
  // While open, a click elsewhere only closes the list: the button behind is not clicked.
  Click({0, 0});
  ASSERT_TRUE(d->expanded());
  Click({0, -200});
  Step();
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(clicksBehind, 0);
  Click({0, -200});
  EXPECT_EQ(clicksBehind, 1);
}

// Labels longer than their box are cut at its edge: the caption before the arrow, an item's label
// at the open list's edge.
TEST_F(Widgets, DropdownCutsLongLabelsAtItsEdges) {
  const std::string longest = "An option with a label far longer than the dropdown is wide";
  Dropdown* d = ui::CreateDropdown("d", root(), {longest, "b"}, {240, 40});
  Click({0, 0});
  ASSERT_TRUE(d->expanded());
  Step();
  const float left = 640 - 120, right = 640 + 120;
  int textQuads = 0;
  for (const UiQuad& q : ui.lastDrawList().quads()) {
    if (!q.texture) continue;  // text quads only
    ++textQuads;
    // Either cut to a box inside the dropdown's width, or drawn inside it (the arrow).
    const float x0 = q.clipped ? q.clip.x : q.toScreen.MultiplyPoint(q.local.min()).x;
    const float x1 = q.clipped ? q.clip.x + q.clip.width : q.toScreen.MultiplyPoint(q.local.max()).x;
    EXPECT_GE(x0, left - 0.5f);
    EXPECT_LE(x1, right + 0.5f);
  }
  EXPECT_GE(textQuads, 4);  // the caption, the arrow, two item labels
}

TEST_F(Widgets, InputFieldCountsCharactersNotBytes) {
  InputField* f = ui::CreateInputField("name", root(), "Name");
  f->characterLimit = 5;
  auto* sink = f->gameObject()->AddComponent<Sink>();
  f->onValueChanged.AddPersistent(sink, "OnString");
  struct Case {
    const char* in;
    const char* kept;
    size_t length;
  };
  const Case cases[] = {
      {"hello world", "hello", 5}, {"Загрузка...", "Загру", 5},  // 2 bytes a letter
      {"金币:1234", "金币:12", 5},                               // 3 bytes a CJK character
      {"😀😀😀😀😀😀", "😀😀😀😀😀", 5},      {"ab", "ab", 2},
  };
  for (const Case& k : cases) {
    f->SetText(k.in);
    EXPECT_EQ(f->text(), k.kept) << k.in;
    EXPECT_EQ(f->length(), k.length) << k.in;
  }
  EXPECT_EQ(sink->strings.size(), 5u);
}

TEST_F(Widgets, TypingAndBackspaceNeverSplitACharacter) {
  InputField* f = ui::CreateInputField("name", root(), "Name");
  f->characterLimit = 4;
  std::vector<std::string> ends;
  f->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });
  f->Type("x");  // not focused: ignored
  EXPECT_EQ(f->text(), "");
  Click({0, 0});  // focuses
  ASSERT_TRUE(f->isFocused());
  f->Type("Жё金\n币x");  // the newline is dropped, the limit keeps 4 characters
  EXPECT_EQ(f->text(), "Жё金币");
  f->Backspace();
  EXPECT_EQ(f->text(), "Жё金");
  f->Backspace();
  f->Backspace();
  EXPECT_EQ(f->text(), "Ж");
  EXPECT_EQ(f->length(), 1u);
  f->Backspace();
  f->Backspace();
  EXPECT_EQ(f->text(), "");
  Click({0, 300});  // a press elsewhere ends the edit
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{""}));
}

TEST_F(Widgets, ReadOnlyInputFieldShowsButTakesNoTyping) {
  InputField* f = ui::CreateInputField("name", root(), "Name");
  f->readOnly = true;
  f->SetText("Player");
  Click({0, 0});
  EXPECT_FALSE(f->isFocused());
  f->Type("x");
  f->Backspace();
  EXPECT_EQ(f->text(), "Player");
  Step();
  EXPECT_EQ(f->textComponent->text, "Player");
  EXPECT_FALSE(f->placeholder->enabled());
}

TEST_F(Widgets, InputFieldTakesTypedTextFromTheInputLayer) {
  InputField* f = ui::CreateInputField("name", root(), "Name");
  using Kind = UiModule::KeyAction::Kind;
  std::vector<UiModule::KeyAction> next;
  bool keyboard = false;
  ui.SetKeySource([&](std::vector<UiModule::KeyAction>& out) {
    out = next;
    next.clear();
  });
  ui.SetTextInputSwitch([&](bool on) { keyboard = on; });
  Click({0, 0});
  EXPECT_TRUE(keyboard);
  next = {{Kind::Type, "Ива"}};
  Step();
  next = {{Kind::Backspace, {}}, {Kind::Type, "н"}};
  Step();
  EXPECT_EQ(f->text(), "Ивн");
  next = {{Kind::Submit, {}}};
  Step();
  EXPECT_FALSE(f->isFocused());
  EXPECT_FALSE(keyboard);
}

// Keys as a script: letters type, '<' '>' move, '^' '$' go home and end, '#' is Backspace, '~'
// Delete. The caret counts characters, so Cyrillic, CJK and emoji move and delete whole.
TEST(TextEdit, KeysEditWhereTheCaretIs) {
  struct Case {
    const char* start;
    std::vector<std::string> keys;
    size_t limit;
    const char* text;
    size_t caret;
  };
  const Case cases[] = {
      {"Player", {"^", "X"}, 0, "XPlayer", 1},     {"Player", {"<", "<", "#"}, 0, "Plaer", 3},
      {"Player", {"^", "~", "~"}, 0, "ayer", 0},   {"Жук", {"<", "#"}, 0, "Жк", 1},
      {"金币", {"^", ">", "~", "x"}, 0, "金x", 2}, {"a😀b", {"<", "#", "#", "#"}, 0, "b", 0},
      {"ab", {"$", "~", ">", ">"}, 0, "ab", 2},    {"ab", {"^", "#", "<"}, 0, "ab", 0},
      {"abc", {"^", "xyz"}, 4, "xabc", 1},     // the limit keeps what fits
      {"", {"a\nb\tc\x7F\xD0"}, 0, "abc", 3},  // no control characters, no broken bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    TextEdit e;
    e.SetLimit(c.limit);
    e.SetText(c.start);
    e.End();
    for (const std::string& k : c.keys) {
      if (k == "<")
        e.Left();
      else if (k == ">")
        e.Right();
      else if (k == "^")
        e.Home();
      else if (k == "$")
        e.End();
      else if (k == "#")
        e.Backspace();
      else if (k == "~")
        e.Delete();
      else
        e.Insert(k);
    }
    EXPECT_EQ(e.text(), c.text);
    EXPECT_EQ(e.caret(), c.caret);
    EXPECT_EQ(e.length(), utf8::Length(e.text()));
    EXPECT_EQ(e.caretByte(), utf8::ByteOffset(e.text(), e.caret()));
  }
}

TEST(Utf8, MalformedBytesCountAsOneCharacterEach) {
  struct Case {
    std::string s;
    size_t length;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"\xD0", 1},                // cut two-byte letter
      {"\xE9\x87", 2},            // a cut CJK character: the lead and the stray continuation
      {"\x80\x80", 2},            // stray continuations
      {"\xC0\xAF", 2},            // overlong '/'
      {"\xED\xA0\x80", 3},        // surrogate
      {"a\xF0\x9F\x98\x80z", 3},  // emoji between letters
  };
  for (const Case& k : cases) EXPECT_EQ(utf8::Length(k.s), k.length) << testing::PrintToString(k.s);
  std::string s = "金\x80";
  EXPECT_TRUE(utf8::PopBack(s));
  EXPECT_EQ(s, "金");
  EXPECT_TRUE(utf8::PopBack(s));
  EXPECT_EQ(s, "");
  EXPECT_FALSE(utf8::PopBack(s));
}

TEST_F(Widgets, FilledImageShowsThePartFromItsOrigin) {
  Image* img = ui::CreateImage("bar", root(), {200, 20});
  img->type = Image::Type::Filled;
  img->SetFillAmount(0.25f);
  Step();
  auto quadOf = [&]() {
    for (const UiQuad& q : ui.lastDrawList().quads())
      if (q.local.height == 20) return q.local;
    return Rect{};
  };
  EXPECT_EQ(quadOf(), (Rect{-100, -10, 50, 20}));
  img->fillOrigin = Image::FillOrigin::End;
  Step();
  EXPECT_EQ(quadOf(), (Rect{50, -10, 50, 20}));
  img->SetFillAmount(7);                                       // clamped
  img->SetFillAmount(std::numeric_limits<float>::infinity());  // ignored
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  img->SetFillAmount(0);
  Step();
  EXPECT_EQ(quadOf(), Rect{});
}

}  // namespace

namespace {

class Fades : public uitest::UiFixture {};

TEST_F(Fades, FadeWaitsItsDelayReachesTheTargetAndCompletesOnce) {
  Image* mask = ui::CreateImage("mask", root(), {100, 100}, {0, 0, 0, 0});
  int done = 0;
  GraphicFade::Fade(mask, 1, 0.5f, 0.25f, [&] { ++done; });
  Step(12);  // 0.2 s: still waiting
  EXPECT_FLOAT_EQ(mask->color.a, 0);
  Step(30);  // 0.7 s: 0.45 s into the fade
  EXPECT_NEAR(mask->color.a, 0.9f, 0.05f);
  Step(6);
  EXPECT_FLOAT_EQ(mask->color.a, 1);
  Step(30);
  EXPECT_EQ(done, 1);
}

TEST_F(Fades, ANewFadeReplacesTheRunningOneAndPauseStopsScaledFades) {
  Image* mask = ui::CreateImage("mask", root(), {100, 100}, {0, 0, 0, 1});
  int first = 0, second = 0;
  GraphicFade::Fade(mask, 0, 1, 0, [&] { ++first; });
  Step(30);
  GraphicFade::Fade(mask, 1, 0.2f, 0, [&] { ++second; });
  Time::SetTimeScale(0);
  Step(30);
  EXPECT_EQ(second, 0);  // scaled time stands still
  GraphicFade::Fade(
      mask, 0, 0.2f, 0, [&] { ++second; }, true);
  Step(30);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FLOAT_EQ(mask->color.a, 0);
  EXPECT_EQ(mask->gameObject()->GetComponents<GraphicFade>().size(), 1u);
}

}  // namespace
