#include <gtest/gtest.h>

#include "animation/animation_image_ui.h"
#include "animation/animator_sprite_events.h"
#include "animation/animator_synch.h"
#include "flipbook_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"

namespace {

using game::AnimatorSprite;

class CompanionsTest : public fliptest::FlipbookTest {};

TEST_F(CompanionsTest, AFrameEventFiresOnEveryUpdateItsFrameIsShown) {
  int first = 0, second = 0, last = 0;
  auto* a = Make<game::AnimatorSpriteEvents>([&](game::AnimatorSpriteEvents& e) {
    e.animations = {Seq("Drip", {0, 1, 2, 3})};
    e.initialAnimation = "Drip";
    e.speed = 20;  // three updates per frame at 60 updates a second
    e.loop = false;
    e.events.resize(3);
    e.events[0].frame = S(1);
    e.events[0].show.AddListener([&] { ++first; });
    e.events[1].frame = S(1);  // only the first record of a frame fires
    e.events[1].show.AddListener([&] { ++second; });
    e.events[2].frame = S(3);
    e.events[2].show.AddListener([&] { ++last; });
  });
  Frames(9);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(last, 0);
  Frames(6);  // index 3 for three updates, then the stop on the last frame shows it once more
  EXPECT_EQ(last, 4);
  EXPECT_FALSE(a->isPlaying());
  Frames(3);
  EXPECT_EQ(last, 4);

  // The scan needs the drawn frame: without a frame array, or out of range, it does nothing.
  a->currentAnimation = game::AnimationSprite{"None", nullptr};
  a->SetFrame(1);
  a->currentAnimation = a->animations[0];
  a->SetFrame(7);
  EXPECT_EQ(first, 3);
}

TEST_F(CompanionsTest, SynchFollowsTheDriversFrameAndSkipsFramesItLacks) {
  auto* driver = Make<AnimatorSprite>(
      [&](AnimatorSprite& d) {
        d.animations = {Seq("Walk", {0, 1, 2}), Seq("Stand", {3, 4, 5})};
        d.initialAnimation = "Walk";
        d.speed = 64;  // one frame per update at 64 updates a second
      },
      "Body");
  engine::GameObject* shadow = engine::GameObject::Create("Shadow");
  auto* shadowRenderer = shadow->AddComponent<engine::SpriteRenderer>();
  auto* synch = shadow->AddComponent<game::AnimatorSynch>();
  synch->animator = driver;
  synch->animations = {Seq("Walk", {5, 6, 7}), Seq("Stand", {8})};

  struct Step {
    int driverIndex, shadowShows;
  } steps[] = {{0, 5}, {1, 6}, {2, 7}};
  for (const Step& s : steps) {
    eng.Frame(1.0 / 64);
    EXPECT_EQ(driver->preSetFrame, s.driverIndex);
    EXPECT_EQ(Shown(*shadowRenderer), s.shadowShows);
  }
  driver->SwitchAnimation("Stand");
  eng.Frame(1.0 / 64);  // driver on index 0 of Stand
  EXPECT_EQ(synch->currentAnimation.name, "Stand");
  EXPECT_EQ(Shown(*shadowRenderer), 8);
  eng.Frame(1.0 / 64);  // driver on index 1: the shadow's Stand has one frame, it keeps what it shows
  EXPECT_EQ(driver->preSetFrame, 1);
  EXPECT_EQ(Shown(*shadowRenderer), 8);

  driver->SwitchAnimation("Run");  // a name the shadow lacks keeps its sequence
  eng.Frame(1.0 / 64);
  EXPECT_EQ(synch->currentAnimation.name, "Stand");
  engine::Destroy(driver->gameObject());
  eng.Frame(1.0 / 64);  // a driver that is gone leaves the shadow alone
  EXPECT_EQ(Shown(*shadowRenderer), 8);
}

class ImageUiTest : public fliptest::FlipbookTest {
 protected:
  game::AnimationImageUI* MakeUi(const std::function<void(game::AnimationImageUI&)>& configure) {
    engine::Image* image = engine::ui::CreateImage("Spinner", nullptr, {10, 10});
    auto* ui = image->gameObject()->AddComponent<game::AnimationImageUI>();
    for (int i = 0; i < 4; ++i) ui->frames.emplace_back(S(i));
    configure(*ui);
    return ui;
  }
  int ShownOn(const game::AnimationImageUI& ui) {
    for (size_t i = 0; i < sprites.size(); ++i)
      if (ui.image.Get() && ui.image->sprite.Get() == sprites[i].get()) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(ImageUiTest, CurrentFrameIsZeroBasedUnlikeTheSpriteAnimator) {
  auto* ui = MakeUi([](game::AnimationImageUI&) {});
  auto* sprite = Make<AnimatorSprite>([&](AnimatorSprite& a) {
    a.animations = {Seq("Spin", {0, 1, 2, 3})};
    a.initialAnimation = "Spin";
  });
  eng.Frame(1.0 / 60);
  struct Case {
    int frameNumber, uiCurrent, spriteCurrent;
  } cases[] = {{3, 2, 3}, {1, 0, 1}, {0, 0, 1}, {99, 3, 4}};
  for (const Case& c : cases) {
    ui->GotoAndStop(c.frameNumber);
    sprite->GotoAndStop(c.frameNumber);
    EXPECT_EQ(ui->currentFrame(), c.uiCurrent) << c.frameNumber;
    EXPECT_EQ(sprite->currentFrame(), c.spriteCurrent) << c.frameNumber;
    EXPECT_FALSE(ui->isPlaying);
  }
  ui->GotoAndPlay(2);
  EXPECT_TRUE(ui->isPlaying);
  EXPECT_EQ(ShownOn(*ui), 1);
}

TEST_F(ImageUiTest, LoopingForwardWrapsWithoutAnExtraFrame) {
  auto* ui = MakeUi([](game::AnimationImageUI&) {});
  std::vector<int> drawn;
  for (int i = 0; i < 10; ++i) {
    eng.Frame(1.0 / 60);
    drawn.push_back(ui->currentFrame());
  }
  EXPECT_EQ(drawn, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 0, 0}));
  ui->loop = false;
  for (int i = 0; i < 9; ++i) eng.Frame(1.0 / 60);
  EXPECT_FALSE(ui->isPlaying);
  EXPECT_EQ(ui->currentFrame(), 3);
}

TEST_F(ImageUiTest, AReverseLoopNeverDrawsIndexTotalFrames) {
  auto* ui = MakeUi([](game::AnimationImageUI& u) {
    u.reverse = true;
    u.speed = 32;
  });
  eng.Frame(1.0 / 64);  // Start; at 0 a reverse run ends at once
  ui->GotoAndPlay(2);   // index 1
  eng.Frame(1.0 / 64);  // 1 -> 0.5, draws 0
  eng.Frame(1.0 / 64);  // 0.5 -> 0, draws 0, the loop restarts the position at totalFrames
  EXPECT_FLOAT_EQ(ui->curFrame, 4);
  eng.Frame(0);  // no time passed: the position stays at 4, which is not a frame
  EXPECT_EQ(ui->currentFrame(), 0);
  EXPECT_EQ(ShownOn(*ui), 0);
  eng.Frame(1.0 / 64);
  EXPECT_EQ(ui->currentFrame(), 3);
  EXPECT_EQ(ShownOn(*ui), 3);
}

TEST_F(ImageUiTest, UseTimeScaleDividesTheRateOnceAtStart) {
  engine::Time::SetTimeScale(0.5f);
  auto* ui = MakeUi([](game::AnimationImageUI& u) { u.useTimeScale = true; });
  auto* plain = MakeUi([](game::AnimationImageUI&) {});
  eng.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(ui->speed, 60);
  EXPECT_FLOAT_EQ(plain->speed, 30);
  engine::Time::SetTimeScale(1);
  eng.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(ui->speed, 60);
}

TEST_F(ImageUiTest, WithoutFramesEverythingIsANoOp) {
  auto* ui = MakeUi([](game::AnimationImageUI& u) { u.frames.clear(); });
  eng.Frame(1.0 / 60);
  EXPECT_FALSE(ui->isPlaying);  // the forward step at the end stops
  ui->GotoAndPlay(3);
  ui->PlayRandomFrame();
  ui->reverse = true;
  eng.Frame(1.0 / 60);
  EXPECT_EQ(ui->currentFrame(), 0);
  EXPECT_EQ(ui->totalFrames(), 0);
}

}  // namespace
