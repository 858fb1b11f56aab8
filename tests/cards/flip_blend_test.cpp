// The turn of a card: a normalised blend of the two rotations, not a linear sweep of the angle, and
// the picture it gives on the flat table.
#include <gtest/gtest.h>

#include <cmath>

#include "cards/flip_blend.h"

namespace game {
namespace {

TEST(FlipBlend, FollowsTheNormalisedBlendOfTheTwoRotations) {
  struct Case {
    float from, to, t, degrees;
  };
  const Case cases[] = {
      {180, 0, 0, 180},         {180, 0, 1, 0},          {180, 0, 0.5f, 90},
      {180, 0, 0.25f, 143.13f},  // a linear sweep would give 135
      {180, 0, 0.75f, 36.87f},  {0, 180, 0.25f, 36.87f}, {0, 180, 1, 180},
      {180, 0, -1, 180},        {180, 0, 3, 0},  // the factor is clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at " << c.t);
    EXPECT_NEAR(FlipBlendAngle(c.from, c.to, c.t), c.degrees, 0.02f);
  }
}

TEST(FlipBlend, TheTurnIsQuickerInTheMiddleThanAtItsEnds) {
  const float start = FlipBlendAngle(180, 0, 0) - FlipBlendAngle(180, 0, 0.1f);
  const float middle = FlipBlendAngle(180, 0, 0.45f) - FlipBlendAngle(180, 0, 0.55f);
  EXPECT_GT(middle, start * 1.5f);
}

TEST(FlipBlend, TheFaceShowsOnlyWhileTheCosineIsPositive) {
  struct Case {
    float degrees, width;
    bool face;
  };
  const Case cases[] = {{180, 1, false},    {0, 1, true},   {60, 0.5f, true},
                        {120, 0.5f, false}, {90, 0, false}, {89, 0.01745f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const CardView v = CardViewAt(c.degrees);
    EXPECT_NEAR(v.widthScale, c.width, 1e-3f);
    EXPECT_EQ(v.faceShown, c.face);
  }
}

}  // namespace
}  // namespace game
