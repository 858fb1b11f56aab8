// Pixel tests of the software backend: where sprites land, how they are turned, mirrored and
// tinted, and in which order they are drawn.
#include <gtest/gtest.h>

#include "platform/render/sorting.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using engine::Color32;

constexpr Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

TEST_F(RenderFixture, SpriteLandsOnItsPixels) {
  // 20x10 red sprite, centre pivot, at world (0,0) = output centre (100, 50).
  AddSprite(Solid(20, 10, kRed), {0, 0});
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), kRed);
  EXPECT_EQ(Px(90, 45), kRed);
  EXPECT_EQ(Px(109, 54), kRed);
  EXPECT_EQ(Px(89, 50), kBlack);
  EXPECT_EQ(Px(110, 50), kBlack);
  EXPECT_EQ(Px(100, 44), kBlack);
  EXPECT_EQ(Px(100, 55), kBlack);
}

}  // namespace
}  // namespace render_test
