// The small components of the menus and levels: the detail switch, the fixed-language text, the
// frame counter, the flashing score text and the stepped slider label.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "run/display_fps.h"
#include "run/render_detail.h"
#include "run/simple_localisation.h"
#include "run/slider_value_text.h"
#include "run/text_scores.h"

namespace game {
namespace {

// Tries each small component alone on a bare engine, with no scene loaded. Objects are built by
// hand, given their fields while inactive and then woken, and the frames are fed in chosen lengths
// so that every expected text, colour or count can be worked out. RenderDetail keeps its switch in
// a static, so it is reset before and after each test.
class SmallDisplaysTest : public ::testing::Test {
 protected:
  SmallDisplaysTest() { RenderDetail::ResetStatics(); }
  ~SmallDisplaysTest() override { RenderDetail::ResetStatics(); }

  // A component whose fields are set before it wakes, as a scene builds it.
  template <class T, class F>
  T* Make(engine::GameObject* go, F&& setup) {
    go->SetActive(false);
    T* c = go->AddComponent<T>();
    setup(*c);
    go->SetActive(true);
    return c;
  }
  // Every call makes a canvas of its own with the same names, so tests with two texts hold on to
  // the pointers and do not search by path.
  engine::Text* MakeText(const char* text) {
    return engine::ui::CreateText("Text", engine::ui::CreateCanvas("Canvas")->transform(), text);
  }
  engine::Engine eng_;
};

TEST_F(SmallDisplaysTest, TheDetailSwitchRemovesTaggedObjectsAndOtherwiseOnlyItsMark) {
  struct Case {
    const char* disabled;  // the switch
    const char* tag;       // the object's mark
    bool removed;
  };
  // ALL removes a piece whatever its tag, while a named switch removes only pieces with that same
  // tag: furniture goes, lamps stay.
  const Case cases[] = {{"", "furniture", false},
                        {"", "", false},
                        {RenderDetail::ALL, "furniture", true},
                        {RenderDetail::ALL, "", true},
                        {"furniture", "furniture", true},
                        {"furniture", "lamps", false},
                        {"furniture", "", false}};
  for (const Case& c : cases) {
    RenderDetail::tagDisabled = c.disabled;
    engine::GameObject* go = engine::GameObject::Create("Piece");
    // The references read as null once their target is destroyed; the raw pointer could not be
    // checked after the frame.
    engine::Ref<engine::GameObject> ref = go;
    engine::Ref<RenderDetail> mark = Make<RenderDetail>(go, [&](RenderDetail& d) { d.tagRender = c.tag; });
    eng_.Frame(0.02);
    EXPECT_EQ(ref.Get() == nullptr, c.removed) << "switch '" << c.disabled << "', tag '" << c.tag << "'";
    EXPECT_EQ(mark.Get(), nullptr) << "the mark never stays";
  }
  RenderDetail::DisableAll();
  EXPECT_TRUE(RenderDetail::IsRemoved("anything"));
  RenderDetail::EnableAll();
  EXPECT_FALSE(RenderDetail::IsRemoved("anything"));
}

TEST_F(SmallDisplaysTest, TheFixedLanguageTextReplacesAForeignTextAndKeepsOneThatHoldsIt) {
  engine::Text* foreign = MakeText("Play");
  Make<SimpleLocalisation>(foreign->gameObject(), [](SimpleLocalisation& s) { s.russian = "Играть"; });
  engine::Text* holding = MakeText("Очки: 120");
  Make<SimpleLocalisation>(holding->gameObject(), [](SimpleLocalisation& s) { s.russian = "Очки"; });
  eng_.Frame(0.02);
  EXPECT_EQ(foreign->text, "Играть");
  EXPECT_EQ(holding->text, "Очки: 120");
  EXPECT_EQ(foreign->GetComponent<SimpleLocalisation>(), nullptr) << "it removes itself";

  // The two listeners add different amounts, so a total of 1 means the Russian event fired once
  // and the English one not at all. No frame runs before the check, so the event fires during the
  // wake-up.
  int fired = 0;
  engine::GameObject* go = engine::GameObject::Create("Event");
  Make<EventSimpleLocalisation>(go, [&](EventSimpleLocalisation& e) {
    e.russian.AddListener([&] { ++fired; });
    e.english.AddListener([&] { fired += 100; });
  });
  EXPECT_EQ(fired, 1);
}

TEST_F(SmallDisplaysTest, TheFrameCounterShowsFramesPerSecondOncePerInterval) {
  engine::Text* text = MakeText("");
  DisplayFPS* fps = text->gameObject()->AddComponent<DisplayFPS>();
  // Lengths of 1/16 and 1/8 s are exact in binary, so the sums meet the one-second limit without
  // rounding error.
  eng_.Frame(0.0625);
  EXPECT_EQ(text->text, "- -");
  for (int i = 0; i < 15; ++i) eng_.Frame(0.0625);
  EXPECT_EQ(text->text, "- -") << "not before a whole interval";
  // Sixteen frames fill the first second, but the count is shown only by the seventeenth, which
  // itself belongs to the next interval.
  eng_.Frame(0.0625);
  EXPECT_EQ(text->text, "FPS: 16");
  // The frame that showed the count opens the next interval; then eight frames of 1/8 s fill it.
  for (int i = 0; i < 8; ++i) eng_.Frame(0.125);
  EXPECT_EQ(text->text, "FPS: 16") << "the text holds until the interval is over";
  // The interval holds the opening frame of 1/16 s and eight of 1/8 s: nine frames in 1.0625 s,
  // shown as 9.
  eng_.Frame(0.125);
  EXPECT_EQ(text->text, "FPS: 9");
  EXPECT_EQ(fps->currentSpeed(), 9);
}

TEST_F(SmallDisplaysTest, TheScoreTextFlashesOnANewValueAndFadesBackOverASecond) {
  engine::Text* text = MakeText("0");
  text->color = {0, 0, 1, 1};
  TextScores* scores = text->gameObject()->AddComponent<TextScores>();
  scores->colorAdd = {1, 1, 0, 1};
  scores->SetValue(0);
  EXPECT_EQ(scores->timer(), 0) << "the same value does not flash";
  scores->SetValue(25);
  EXPECT_EQ(text->text, "25");
  EXPECT_EQ(text->color.r, 1);
  EXPECT_EQ(scores->timer(), 1);
  for (int i = 0; i < 5; ++i) eng_.Frame(0.1);  // 25 physics steps of 0.02 s
  // Half a second has gone from the timer of 1, so the colour is halfway between the flash (1, 1,
  // 0) and the text's own (0, 0, 1), which is 0.5 in each channel.
  EXPECT_NEAR(scores->timer(), 0.5f, 1e-4f);
  EXPECT_NEAR(text->color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(text->color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(text->color.b, 0.5f, 1e-4f);
  // This brings the total to 1.5 s, past the end of the fade; the timer must stop at exactly 0 and
  // the text get its own colour back unchanged.
  for (int i = 0; i < 10; ++i) eng_.Frame(0.1);
  EXPECT_EQ(scores->timer(), 0);
  EXPECT_EQ(text->color.r, 0);
  EXPECT_EQ(text->color.b, 1);
}

TEST_F(SmallDisplaysTest, TheSliderLabelShowsWholeStepsAndSnapsTheSlider) {
  engine::Transform* canvas = engine::ui::CreateCanvas("Canvas")->transform();
  engine::Slider* slider = engine::ui::CreateSlider("Slider", canvas);
  engine::Text* label = engine::ui::CreateText("Label", canvas, "");
  Make<SliderValueText>(slider->gameObject(), [&](SliderValueText& s) {
    s.text = label;
    s.num = 10;
  });
  // The label is filled in on waking, before the slider has moved or a frame has run.
  EXPECT_EQ(label->text, "0");
  // 0.37 times 10 is 3.7, cut down to 3, so the label and the slider itself both end at 0.3.
  slider->SetValue(0.37f);
  EXPECT_EQ(label->text, "0.3");
  EXPECT_FLOAT_EQ(slider->value(), 0.3f);
  slider->SetValue(1);
  EXPECT_EQ(label->text, "1");
  // 0.99 times 4 is 3.96, cut down to 3 of 4 steps: the last step is reached only at the full
  // value.
  EXPECT_FLOAT_EQ(SliderValueText::Stepped(0.99f, 4), 0.75f);
  EXPECT_FLOAT_EQ(SliderValueText::Stepped(0.5f, 0), 0.5f) << "no steps: the value itself";
}

}  // namespace
}  // namespace game
