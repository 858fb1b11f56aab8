/*
 * Feeds the engine hand-picked frame lengths and checks the clocks and the number of fixed steps
 * that result, so no outcome depends on real time. The parameterised test counts FixedUpdate calls
 * for several frame lengths and time scales; the others read the static Time values after the
 * frames have run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "recorder.h"

using namespace engine;

namespace {

class FixedCounter : public Component {
  ENGINE_COMPONENT(FixedCounter)
 public:
  int fixed = 0;
  float lastFixedDelta = 0;
  void FixedUpdate() override {
    ++fixed;
    // Has to be read inside the callback: here deltaTime gives the fixed step, while after the
    // frame it gives the scaled frame length.
    lastFixedDelta = Time::deltaTime();
  }
};

struct FixedCase {
  double frameDt;
  float scale;
  int frames;
  int expectedSteps;
};

class FixedSteps : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, CountMatches) {
  Engine eng;
  auto* f = GameObject::Create()->AddComponent<FixedCounter>();
  Time::SetTimeScale(GetParam().scale);
  for (int i = 0; i < GetParam().frames; ++i) eng.Frame(GetParam().frameDt);
  EXPECT_EQ(f->fixed, GetParam().expectedSteps);
  // With scale 0 no step runs and lastFixedDelta keeps its initial 0, so there is nothing to
  // compare.
  if (f->fixed) {
    EXPECT_FLOAT_EQ(f->lastFixedDelta, 0.02f);
  }
}

// Steps follow scaled time: 20 frames of 0.02 s at scale 0.5 make 0.2 s, which is 10 steps. Three
// frames of 1 s would need 150, but the limit of five a frame leaves 15.
INSTANTIATE_TEST_SUITE_P(Table, FixedSteps,
                         testing::Values(FixedCase{0.02, 1, 10, 10},      // one a frame
                                         FixedCase{1.0 / 60, 1, 60, 50},  // 60 fps: 50 a second
                                         FixedCase{0.04, 1, 5, 10},       // two a frame
                                         FixedCase{1.0, 1, 3, 15},        // clamped to five a frame
                                         FixedCase{0.02, 0, 20, 0},       // none at scale 0
                                         FixedCase{0.02, 0.5f, 20, 10}));

TEST(TimeTest, ScaledAndUnscaledClocks) {
  Engine eng;
  Time::SetTimeScale(0.5f);
  eng.Frame(0.02);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
  EXPECT_NEAR(Time::time(), 0.01, 1e-9);
  EXPECT_NEAR(Time::unscaledTime(), 0.02, 1e-9);
  EXPECT_EQ(Time::frameCount(), 1u);
  Time::SetTimeScale(-1);  // refused
  Time::SetTimeScale(NAN);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST(TimeTest, GameClockNeverDividesByZero) {
  Engine eng;
  for (int i = 0; i < 80; ++i) eng.Frame(0.0625);  // 5 s, exact in binary
  EXPECT_EQ(Time::GameClock(), 5);
  Time::SetTimeScale(0.5f);
  for (int i = 0; i < 32; ++i) eng.Frame(0.0625);  // +1 s scaled, 2 s real
  EXPECT_EQ(Time::GameClock(), 12);                // floor(6 / 0.5)
  Time::SetTimeScale(0);
  eng.Frame(0.5);
  // The real clock holds 5 + 2 + 0.5 = 7.5 s. At scale 0 this clock replaces the division, and the
  // result is rounded down.
  EXPECT_EQ(Time::GameClock(), 7);  // unscaled 7.5 s while paused
}

TEST(TimeTest, BadFrameDeltaIsIgnored) {
  Engine eng;
  // A bad length still counts as a frame but adds no time. NaN needs its own care, as every
  // ordered comparison with it is false.
  eng.Frame(NAN);
  eng.Frame(-1);
  EXPECT_EQ(Time::time(), 0.0);
  EXPECT_EQ(Time::frameCount(), 2u);
}

}  // namespace
