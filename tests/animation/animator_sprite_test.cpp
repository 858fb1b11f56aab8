/*
 * Checks the flip-book player AnimatorSprite through its visible state. The tests build animators
 * with named sequences of numbered sprites, move them by engine frames or direct calls, and then
 * look at _currentFrame, the position, which can be fractional, at preSetFrame, the index drawn
 * last, and at the sprite the renderer shows. Frame numbers given to the Goto calls count from 1,
 * while indices and positions count from 0. Clock steps and random values are set by the tests,
 * which makes the expected numbers repeatable.
 */
#include <gtest/gtest.h>

#include "animation/animator_sprite.h"
#include "flipbook_fixture.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace {

using game::AnimatorSprite;

// FiveFrames gives sequences of five, two and one frames that share no sprite, so a shown sprite
// number also tells which sequence drew it. It leaves playStart off unless asked, so that only the
// test's own calls move the animator.
class AnimatorSpriteTest : public fliptest::FlipbookTest {
 protected:
  AnimatorSprite* FiveFrames(bool playStart = false) {
    return Make<AnimatorSprite>([&](AnimatorSprite& a) {
      a.animations = {Seq("Fire", {0, 1, 2, 3, 4}), Seq("Smoke", {5, 6}), Seq("Spark", {7})};
      a.initialAnimation = "Fire";
      a.playStart = playStart;
    });
  }
  // The index drawn after each of n updates at 60 per second.
  std::vector<int> DrawnIndices(AnimatorSprite& a, int n, double dt = 1.0 / 60) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      eng.Frame(dt);
      out.push_back(a.preSetFrame);
    }
    return out;
  }
};

TEST_F(AnimatorSpriteTest, FrameNumbersToIndices) {
  AnimatorSprite* a = FiveFrames();
  // Frame number n means index n - 1, held within the sequence: 5 gives 4, 99 stays on the last
  // index 4, and 0 and -3 both give 0.
  struct Case {
    int frameNumber, index;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {5, 4}, {99, 4}, {-3, 0}, {3, 2}};
  for (const Case& c : cases) {
    a->GotoAndStop(c.frameNumber);
    EXPECT_EQ(a->preSetFrame, c.index) << c.frameNumber;
    EXPECT_EQ(a->currentFrame(), c.index + 1) << c.frameNumber;
    EXPECT_FLOAT_EQ(a->_currentFrame, static_cast<float>(c.index)) << c.frameNumber;
    EXPECT_FALSE(a->isPlaying());
  }
  // The last case was frame 3, which is index 2, and in Fire index i holds sprite i.
  EXPECT_EQ(Shown(*a->render()), 2);
  a->GotoAndPlay(2);
  EXPECT_EQ(a->preSetFrame, 1);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(a->playStart);
}

TEST_F(AnimatorSpriteTest, TheFirstDrawOfIndexZeroKeepsTheScenesSprite) {
  AnimatorSprite* a = FiveFrames(true);
  EXPECT_TRUE(a->isPlaying());
  eng.Frame(1.0 / 60);  // draws index 0: the cache already says 0
  EXPECT_EQ(Shown(*a->render()), -1);
  Frames(1);
  EXPECT_EQ(Shown(*a->render()), -1);
  Frames(1);  // index 1
  EXPECT_EQ(Shown(*a->render()), 1);
}

// An update draws the whole part of the position, then moves it by speed * dt, here 0.5 frame.
// Forward, the positions 0, 0.5, 1, 1.5, 2 and 2.5 draw 0, 0, 1, 1, 2, 2. The update that finds 3
// draws 0 and leaves the position at 0, so a wrap shows index 0 three times. In reverse, 2, 1.5, 1
// and 0.5 draw 2, 1, 1, 0, and finding 0 brings back the last index.
TEST_F(AnimatorSpriteTest, DrawPatternsOfTheTimeBasedSteps) {
  struct Case {
    const char* what;
    bool loop, reverse;
    int startFrameNumber;  // 0: from the wake-up position
    double dt;
    int speed;
    std::vector<int> drawn;
    bool playingAtEnd;
  } cases[] = {
      // 30 frames a second at 60 updates: two updates per index, three for index 0 at every wrap.
      {"loop forward", true, false, 0, 1.0 / 60, 30, {0, 0, 1, 1, 2, 2, 0, 0, 0, 1, 1, 2, 2, 0, 0, 0}, true},
      // Stops on the last frame.
      {"forward once", false, false, 0, 1.0 / 60, 30, {0, 0, 1, 1, 2, 2, 2, 2}, false},
      // Counts down to 0, then stops showing the last frame (steps exact in binary).
      {"reverse once", false, true, 3, 1.0 / 64, 32, {2, 1, 1, 0, 2, 2}, false},
      {"reverse loop", true, true, 3, 1.0 / 64, 32, {2, 1, 1, 0, 2, 2, 1, 1, 0}, true},
  };
  for (const Case& c : cases) {
    AnimatorSprite* a = Make<AnimatorSprite>([&](AnimatorSprite& s) {
      s.animations = {Seq("Run", {0, 1, 2})};
      s.initialAnimation = "Run";
      s.loop = c.loop;
      s.reverse = c.reverse;
      s.speed = c.speed;
    });
    if (c.startFrameNumber) a->GotoAndPlay(c.startFrameNumber);
    EXPECT_EQ(DrawnIndices(*a, static_cast<int>(c.drawn.size()), c.dt), c.drawn) << c.what;
    EXPECT_EQ(a->isPlaying(), c.playingAtEnd) << c.what;
    // playStart has to follow the playing state, so running off the end clears it as well.
    EXPECT_EQ(a->playStart, c.playingAtEnd) << c.what;
    engine::Destroy(a->gameObject());
  }
}

TEST_F(AnimatorSpriteTest, TimeScaleAndTheGlobalClockScaleTheRate) {
  AnimatorSprite* a = Make<AnimatorSprite>([&](AnimatorSprite& s) {
    s.animations = {Seq("Run", {0, 1, 2, 3, 4, 5, 6, 7})};
    s.initialAnimation = "Run";
    s.speed = 32;
    s.timeScale = 2;
  });
  // The step is 32 * 2 / 64 = 1 frame, so two updates reach position 2.
  Frames(2, 1.0 / 64);  // one frame per update
  EXPECT_FLOAT_EQ(a->_currentFrame, 2);
  // The engine's time scale multiplies with the animator's own: each update now moves half a
  // frame, and two more take the position from 2 to 3.
  engine::Time::SetTimeScale(0.5f);
  Frames(2, 1.0 / 64);
  EXPECT_FLOAT_EQ(a->_currentFrame, 3);
}

// NextFrame and PrevFrame draw before they move, so the end is noticed only by the call after the
// one that reached it. That is why the animator still counts as playing at position 5, one past
// the last index.
TEST_F(AnimatorSpriteTest, OneFrameStepsAndTheirEnds) {
  AnimatorSprite* a = FiveFrames();
  a->loop = false;
  a->GotoAndPlay(4);
  a->NextFrame();  // draws index 3, position 4
  a->NextFrame();  // draws index 4, position 5: the end
  EXPECT_FLOAT_EQ(a->_currentFrame, 5);
  EXPECT_TRUE(a->isPlaying());
  a->NextFrame();  // not looping: stops on the last frame
  EXPECT_EQ(a->preSetFrame, 4);
  EXPECT_FALSE(a->isPlaying());
  a->GotoAndStop(2);
  a->PrevFrame();  // draws 1, steps to 0
  EXPECT_EQ(a->preSetFrame, 1);
  a->PrevFrame();  // at 0, not looping: ends on frame 0 (the time-based step would show the last)
  EXPECT_EQ(a->preSetFrame, 0);
  a->loop = true;
  a->PrevFrame();  // looping: wraps to the last
  EXPECT_EQ(a->preSetFrame, 4);
  EXPECT_FLOAT_EQ(a->_currentFrame, 4);
  a->GotoAndStop(5);
  a->NextFrame();  // draws 4, position 5
  a->NextFrame();  // wraps to 0
  EXPECT_EQ(a->preSetFrame, 0);
}

TEST_F(AnimatorSpriteTest, SwitchingSequences) {
  AnimatorSprite* a = FiveFrames();
  struct Case {
    const char* current;
    const char* after;
  } next[] = {{"Fire", "Smoke"}, {"Smoke", "Spark"}, {"Spark", "Fire"}};
  for (const Case& c : next) {
    a->SwitchAnimation(c.current);
    a->SwitchNextAnimation();
    EXPECT_EQ(a->currentAnimation.name, c.after);
    EXPECT_EQ(a->initialAnimation, c.after);
  }
  // A name that is not in the list has no place to step on from.
  a->currentAnimation = game::AnimationSprite{"Ghost", nullptr};
  a->SwitchNextAnimation();  // a name missing from the list: nothing happens
  EXPECT_EQ(a->currentAnimation.name, "Ghost");

  a->SwitchAnimation("Fire");
  // Moves off index 0 first; otherwise the reset checked below could not be seen.
  a->GotoAndStop(4);
  engine::LogCapture log;
  a->SwitchAnimation("Nope");
  EXPECT_TRUE(log.Contains("AnimatorSprite: Can't find animation \"Nope\"\nFlash"));
  EXPECT_EQ(a->currentAnimation.name, "Fire");
  EXPECT_EQ(a->initialAnimation, "Fire");
  EXPECT_FLOAT_EQ(a->_currentFrame, 0);  // the position is still reset
  EXPECT_EQ(a->preSetFrame, 0);

  EXPECT_EQ(a->GetTotalFrames("Smoke"), 2);
  EXPECT_EQ(a->tempAnimation.name, "Smoke");
  EXPECT_EQ(a->GetTotalFrames("Nope"), 0);
  EXPECT_EQ(a->GetAnimationSprite("Nope").frames, nullptr);
  EXPECT_EQ(a->GetAnimationSprite("Spark").frames, a->animations[2].frames);  // shared, not copied
}

// The saved position is rounded, lowered by one and kept at 0 or above: 2.5 rounds to 2 and
// resumes at 1, 3.5 rounds to 4 and resumes at 3, and 0.5 rounds to 0 and stays at 0.
TEST_F(AnimatorSpriteTest, ASavedPositionRoundsHalvesToEvenAndResumesOneBelow) {
  struct Case {
    float position;
    int index;
  } cases[] = {{0.5f, 0}, {1.5f, 1}, {2.5f, 1}, {3.5f, 3}, {3.4f, 2}, {2.6f, 2}, {4.0f, 3}};
  for (const Case& c : cases) {
    AnimatorSprite* a = FiveFrames();
    // Glow is as long as Fire, so its length does not limit the resumed index.
    a->animations.push_back(Seq("Glow", {5, 6, 7, 8, 9}));
    a->_currentFrame = c.position;
    a->SwitchAnimation("Glow", true);
    EXPECT_EQ(a->currentAnimation.name, "Glow");
    EXPECT_FLOAT_EQ(a->_currentFrame, static_cast<float>(c.index)) << c.position;
    engine::Destroy(a->gameObject());
  }
  struct Round {
    float v;
    int want;
  } rounds[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4999f, 2}, {7, 7}};
  for (const Round& r : rounds) EXPECT_EQ(game::frame_rules::RoundHalfToEven(r.v), r.want) << r.v;
}

TEST_F(AnimatorSpriteTest, GotoAndPlayBySpriteLetsALaterSequenceWin) {
  AnimatorSprite* a = Make<AnimatorSprite>([&](AnimatorSprite& s) {
    s.animations = {Seq("A", {0, 1, 2}), Seq("B", {3, 4}), Seq("C", {2, 5})};
    s.initialAnimation = "B";
    s.playStart = false;
  });
  // Sprite 2 is in A at index 2 and in C at index 0. The search does not stop at the first match,
  // so C, later in the list, is the one left playing.
  a->GotoAndPlay(S(2));
  EXPECT_EQ(a->currentAnimation.name, "C");
  EXPECT_EQ(a->initialAnimation, "C");
  EXPECT_FLOAT_EQ(a->_currentFrame, 0);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_EQ(Shown(*a->render()), 2);  // drawn while passing A at index 2
  a->GotoAndPlay(S(4));
  EXPECT_EQ(a->currentAnimation.name, "B");
  EXPECT_EQ(a->preSetFrame, 1);

  engine::LogCapture log;
  // No sequence holds sprite 9, so the call logs and leaves the current sequence in place.
  a->GotoAndPlay(S(9));
  EXPECT_TRUE(log.Contains("Анимация не найдена, со спрайтом: f9"));
  EXPECT_EQ(a->currentAnimation.name, "B");
}

TEST_F(AnimatorSpriteTest, PlayLeavesASingleFrameSequenceStopped) {
  AnimatorSprite* a = FiveFrames();
  a->Play("Spark");
  EXPECT_FALSE(a->isPlaying());
  a->Play("Smoke");
  EXPECT_TRUE(a->isPlaying());
  a->Stop();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(a->playStart);
  a->Play();
  EXPECT_TRUE(a->isPlaying());
}

// Script fixes what the generator returns next. Scaled by five frames, 0.5 gives 2.5 and index 2,
// 0.79 gives 3.95 and index 3, and 1.0 gives 5 but stays on the last index, 4.
TEST_F(AnimatorSpriteTest, RandomChoicesFollowTheEngineGenerator) {
  AnimatorSprite* a = FiveFrames();
  struct Case {
    float r;
    int index;
  } cases[] = {{0.0f, 0}, {0.5f, 2}, {0.79f, 3}, {1.0f, 4}};
  for (const Case& c : cases) {
    engine::Random::Current().Script({c.r});
    a->StopRandomFrame();
    EXPECT_EQ(a->preSetFrame, c.index) << c.r;
  }
  engine::Random::Current().Script({0.5f});
  a->PlayRandomFrame(1, 2);  // 1 + ceil(0.5 * 2) = frame 2
  EXPECT_EQ(a->preSetFrame, 1);
  EXPECT_TRUE(a->isPlaying());
  // The scripted 1 picks entry 1 of the list, counted from 0.
  engine::Random::Current().Script({1});
  a->SwitchRandomAnimation();
  EXPECT_EQ(a->currentAnimation.name, "Smoke");
}

TEST_F(AnimatorSpriteTest, CallsThatNeedAFrameArrayAreNoOpsWithoutOne) {
  AnimatorSprite* a = Make<AnimatorSprite>([&](AnimatorSprite& s) {
    s.animations = {game::AnimationSprite{"Empty", nullptr}};
    s.initialAnimation = "Empty";
  });
  EXPECT_EQ(a->totalFrames(), 0);
  a->Stop();
  a->Play();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(a->playStart);
  a->GotoAndPlay(3);
  a->GotoAndPlay(1);
  a->PlayRandomFrame();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(a->preSetFrame, 0);
  a->GotoAndStop(3);  // the frame-number rule without a frame array: position -1, nothing drawn
  // The upper limit is the frame count minus one, 0 - 1 = -1, and it wins over the lower limit of
  // 0.
  EXPECT_FLOAT_EQ(a->_currentFrame, -1);
  a->SetFrame(2);
  EXPECT_EQ(a->preSetFrame, 0);
  EXPECT_EQ(Shown(*a->render()), -1);

  // Playing from the start (playStart) without frames steps without reading anything.
  AnimatorSprite* b = Make<AnimatorSprite>([&](AnimatorSprite& s) { s.loop = false; });
  EXPECT_TRUE(b->isPlaying());
  Frames(3);
  EXPECT_FALSE(b->isPlaying());
  // Stepping backwards from 0 goes to the last index, which is again 0 - 1 = -1 when there are no
  // frames.
  AnimatorSprite* c = Make<AnimatorSprite>([&](AnimatorSprite& s) { s.reverse = true; });
  Frames(3);
  EXPECT_FLOAT_EQ(c->_currentFrame, -1);
  c->SwitchRandomAnimation();  // no sequences at all
  EXPECT_EQ(c->currentAnimation.name, "");
}

TEST_F(AnimatorSpriteTest, OutOfRangeSetFrameIsRejected) {
  AnimatorSprite* a = FiveFrames();
  a->GotoAndStop(3);
  // Both edges are tried: -1 is just below the first index and 5 just past the last. A rejected
  // call must leave the drawn index and the shown sprite as they were.
  for (int bad : {-1, 5, 100}) {
    a->SetFrame(bad);
    EXPECT_EQ(a->preSetFrame, 2) << bad;
    EXPECT_EQ(Shown(*a->render()), 2) << bad;
  }
}

}  // namespace
