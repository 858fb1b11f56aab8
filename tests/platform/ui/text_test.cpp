// Text layout: line breaks, wrapping of Latin, Cyrillic and CJK, alignment.
#include <gtest/gtest.h>

#include "platform/render/font.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Checks how text is broken into lines, aligned and rasterized, reading the result from
// LayoutLines or from the quads drawn in the last frame. Expected widths are measured with the
// same default font at the same size 20 that Make gives its texts, so the tests do not depend on
// which font is installed. Without a font, SetUp skips them all.
class TextLayout : public uitest::UiFixture {
 protected:
  void SetUp() override {
    if (!Font::Default().ok()) GTEST_SKIP() << "no font installed";
  }
  Text* Make(std::string s, Vector2 size = {300, 200}) {
    return ui::CreateText("t", root(), std::move(s), 20, Color::White(), TextAnchor::UpperLeft, size);
  }
  int Width(std::string_view s) { return Font::Default().Measure(s, 20).width; }
};

TEST_F(TextLayout, BreaksAtNewlinesAndWrapsAtSpacesToTheWidth) {
  Text* t = Make("one two three four five six seven\nsecond");
  // Exactly as wide as the first three words, so a line that just fits must not be broken early.
  float width = static_cast<float>(Width("one two three"));
  auto lines = t->LayoutLines(width);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "one two three");
  EXPECT_EQ(lines.back(), "second");
  for (auto& l : lines) {
    EXPECT_LE(Width(l), width) << l;
    EXPECT_NE(l.front(), ' ');
    EXPECT_NE(l.back(), ' ');
  }
  // Without wrapping only the newline divides the text, which leaves two lines whatever the width.
  t->wrap = false;
  EXPECT_EQ(t->LayoutLines(width).size(), 2u);
}

TEST_F(TextLayout, CjkWrapsBetweenCharactersAndLongWordsAreCut) {
  Text* t = Make("金币金币金币金币");
  // Room for three characters splits the eight into 3, 3 and 2, with no spaces to break at.
  float width = static_cast<float>(Width("金币金"));
  auto lines = t->LayoutLines(width);
  EXPECT_EQ(lines, (std::vector<std::string>{"金币金", "币金币", "金币"}));
  t->text = "Загрузка";
  width = static_cast<float>(Width("Загр"));
  lines = t->LayoutLines(width);
  std::string joined;
  for (auto& l : lines) {
    EXPECT_LE(Width(l), width);
    joined += l;
  }
  EXPECT_EQ(joined, "Загрузка");  // cut only between whole letters
  EXPECT_GE(lines.size(), 2u);
}

TEST_F(TextLayout, AlignmentPlacesTheBlockInTheRectangle) {
  Text* t = Make("Hi", {400, 200});  // x -200..200, y -100..100
  t->wrap = false;
  struct Case {
    TextAnchor a;
    int col, row;
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},
                        {TextAnchor::MiddleCenter, 1, 1},
                        {TextAnchor::LowerRight, 2, 2},
                        {TextAnchor::UpperRight, 2, 0},
                        {TextAnchor::LowerLeft, 0, 2}};
  for (const Case& k : cases) {
    t->alignment = k.a;
    Step();
    ASSERT_EQ(ui.lastDrawList().quads().size(), 1u);
    Rect q = ui.lastDrawList().quads()[0].local;
    // The left column starts at the rectangle's edge, -200; the middle one is centred on 0; the
    // right one ends at 200.
    float wantX = k.col == 0 ? -200 : k.col == 1 ? -q.width / 2 : 200 - q.width;
    EXPECT_NEAR(q.x, wantX, 0.01f) << static_cast<int>(k.a);
    // y points up, so the top row compares the quad's upper edge, the middle row its centre and
    // the bottom row its lower edge.
    float edge = k.row == 0 ? q.y + q.height : k.row == 1 ? q.y + q.height / 2 : q.y;
    float wantEdge = k.row == 0 ? 100 : k.row == 1 ? 0 : -100;
    EXPECT_NEAR(edge, wantEdge, 1.0f) << static_cast<int>(k.a);
  }
}

TEST_F(TextLayout, RasterizesAtTheOnScreenSizeOnAScaledCanvas) {
  Text* t = Make("Загрузка...");
  Step();
  ASSERT_EQ(ui.lastDrawList().quads().size(), 1u);
  // Copied by value because the next Step draws a new list.
  UiQuad small = ui.lastDrawList().quads()[0];
  screen = {2560, 1440};
  Step();
  UiQuad big = ui.lastDrawList().quads()[0];
  ASSERT_NE(big.texture, nullptr);
  // Twice the pixels in the texture; the same size in canvas units.
  EXPECT_NEAR(big.source.width, 2 * small.source.width, 3);
  EXPECT_NEAR(big.local.width, small.local.width, 2);
  t->Append(" 金币:1234");
  Step();
  EXPECT_GT(ui.lastDrawList().quads()[0].local.width, big.local.width);
}

}  // namespace
