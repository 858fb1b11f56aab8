// ZombieBarricade: strikes lower the wall's health and carry it whole (halves to even), the bar
// and the tilt follow the health, a hit shakes the wall and it settles back, and at zero it breaks:
// zombies stop treating it as a target, the player is walked back to the line and gets his
// controls, and the wall's components go. A wall that starts broken does all that silently, and a
// wall without its break sound or audio source breaks without a sound.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "animation/animator_sprite.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/statics.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "zombies/zombie_barricade.h"

namespace {

// Answers the mover's named moves the wall calls; each step left is one unit.
class WalkerStandIn : public engine::Component {
  ENGINE_COMPONENT(WalkerStandIn)
 public:
  int lefts = 0, stops = 0;
  void MoveLeft() {
    ++lefts;
    transform()->Translate({-1, 0, 0});
  }
  void MoveStop() { ++stops; }
  // The wall calls these moves by name, so only names added here are found. Renaming one without
  // the other would leave the player standing.
  static void DeclareMethods(engine::MethodTable& m) {
    m.Add("MoveLeft", &WalkerStandIn::MoveLeft);
    m.Add("MoveStop", &WalkerStandIn::MoveStop);
  }
};

// One channel at 8000 samples a second, so 0.2 seconds makes 1600 zero samples.
std::shared_ptr<engine::AudioClip> Silence(float seconds, const char* name) {
  const std::vector<float> samples(static_cast<size_t>(seconds * 8000), 0.0f);
  return engine::AudioClip::FromSamples(samples, 1, 8000, name);
}

class ZombieBarricadeTest : public ::testing::Test {
 protected:
  // The wall's carried health is static and outlives the wall, so it is reset before and after
  // each test.
  ZombieBarricadeTest() { engine::ResetAllStatics(); }
  ~ZombieBarricadeTest() override { engine::ResetAllStatics(); }

  // Builds the scene around one wall: a hidden health bar, a hidden control, the player and the
  // wall with its parts. The two flags leave out the audio source or the break sound.
  game::ZombieBarricade* Build(bool withSource = true, bool withBreakSound = true) {
    engine::Transform* canvas = engine::ui::CreateCanvas("Canvas")->transform();
    frame = engine::ui::CreateImage("Frame", canvas, {308, 30})->gameObject();
    bar = engine::ui::CreateImage("Bar", frame->transform(), {300, 22});
    frame->SetActive(false);
    control = engine::GameObject::Create("MoveLeftButton");
    control->SetActive(false);
    engine::GameObject* p = engine::GameObject::Create("Player");
    p->transform()->SetPosition({-3, 0, 0});
    walker = p->AddComponent<WalkerStandIn>();

    engine::GameObject* go = engine::GameObject::Create("Wall");
    // The wall stays inactive until all its fields are set, so it doesn't wake with empty
    // references.
    go->SetActive(false);
    go->AddComponent<engine::SpriteRenderer>();
    go->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Static);
    go->AddComponent<engine::BoxCollider2D>();
    book = go->AddComponent<game::AnimatorSprite>();
    std::vector<engine::Sprite*> frames;
    for (const auto& s : sprites) frames.push_back(s.get());
    book->animations.push_back(game::MakeAnimationSprite("Break", frames));
    book->initialAnimation = "Break";
    book->playStart = false;
    book->loop = false;
    auto* w = go->AddComponent<game::ZombieBarricade>();
    // Without a source the member keeps its old value, and the next line would still use it. A
    // test that builds a second, silent wall has to clear it first.
    if (withSource) w->sourceAudio = source = go->AddComponent<engine::AudioSource>();
    if (source) source->set_playOnAwake(false);
    w->indicatorHealth = bar->rectTransform();
    w->player = walker;
    w->targetPositionX = -6;
    w->animatorWall = book;
    w->soundDamage = hit.get();
    if (withBreakSound) w->soundBreak = crash.get();
    w->angleBreak = 20;
    w->buttonsControlls.emplace_back(control);
    go->SetActive(true);
    wall = w;
    eng.Frame(0.02);  // the wall starts
    return w;
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest count of frames, so a quotient just under 10 for 0.2
    // seconds still gives 10 and not 9.
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) eng.Frame(0.02);
  }

  // Declared first, so the engine exists before the textures and clips below are made and goes
  // after they are released.
  engine::Engine eng;
  std::shared_ptr<engine::Texture2D> sheet = engine::Texture2D::Create(4, 4, "sheet");
  std::vector<std::shared_ptr<engine::Sprite>> sprites = {
      engine::Sprite::Create(sheet, {0, 0, 2, 2}, {0.5f, 0}, 100, {}, "whole"),
      engine::Sprite::Create(sheet, {0, 0, 2, 2}, {0.5f, 0}, 100, {}, "cracked"),
      engine::Sprite::Create(sheet, {0, 0, 2, 2}, {0.5f, 0}, 100, {}, "heap")};
  std::shared_ptr<engine::AudioClip> hit = Silence(0.2f, "hit"), crash = Silence(0.8f, "crash");
  engine::GameObject* frame = nullptr;
  engine::GameObject* control = nullptr;
  engine::Image* bar = nullptr;
  WalkerStandIn* walker = nullptr;
  game::AnimatorSprite* book = nullptr;
  engine::AudioSource* source = nullptr;
  engine::Ref<game::ZombieBarricade> wall;
};

TEST_F(ZombieBarricadeTest, StrikesCarryTheHealthWholeWithHalvesToEvenAndTheBarFollows) {
  struct Case {
    std::vector<float> strikes;
    float health, carried, fill;
  };
  // 69.5 and 3.5 round to the even 70 and 4, and 2.5 to the even 2. In the second case 100 - 61 =
  // 39, whereas going on from the carried 70 would give 39.5, so the wall counts on its exact
  // health. The bar cuts off instead: 69.5 shows as 0.69.
  const Case cases[] = {
      {{30.5f}, 69.5f, 70, 0.69f},
      {{30.5f, 30.5f}, 39, 39, 0.39f},
      {{97.5f}, 2.5f, 2, 0.02f},
      {{96.5f}, 3.5f, 4, 0.03f},
  };
  for (const Case& c : cases) {
    // Without this reset the next wall would start from the health carried over from the previous
    // case.
    engine::ResetAllStatics();
    game::ZombieBarricade* w = Build();
    EXPECT_FALSE(frame->activeSelf()) << "a whole wall shows no bar";
    for (float d : c.strikes) w->OnStrikeZombie(d);
    EXPECT_FLOAT_EQ(w->health, c.health);
    EXPECT_FLOAT_EQ(game::ZombieBarricade::currentHealth, c.carried);
    EXPECT_NEAR(bar->transform()->localScale().x, c.fill, 1e-5f);
    EXPECT_TRUE(frame->activeSelf());
    engine::Destroy(w->gameObject());
    eng.Frame(0.02);
  }
}

TEST_F(ZombieBarricadeTest, AHitTiltsTheWallFurtherShakesItAndItSettlesWithinAQuarterSecond) {
  game::ZombieBarricade* w = Build();
  w->OnStrikeZombie(50);
  // The tilt grows with the health lost: half of 100 is gone, so it is half of 20. The shake comes
  // on top only from the next frame.
  EXPECT_FLOAT_EQ(w->transform()->localEulerZ(), 10) << "halfway to the break angle of 20";
  eng.Frame(0.02);
  const float shaken = w->transform()->localEulerZ();
  EXPECT_GT(shaken, 10.9f);
  EXPECT_LT(shaken, 12.5f);
  // With the frame before it this makes 0.28 seconds since the hit, just past the quarter second
  // in which the shake dies away.
  Run(0.26);
  EXPECT_FLOAT_EQ(w->shake(), 0);
  EXPECT_FLOAT_EQ(w->transform()->localEulerZ(), 10);
  EXPECT_EQ(source->clip(), hit.get());
}

TEST_F(ZombieBarricadeTest, AtZeroTheWallBreaksThePlayerIsWalkedBackAndGetsHisControls) {
  game::ZombieBarricade* w = Build();
  ASSERT_EQ(game::ZombieBarricade::onStage.Get(), w);
  w->OnStrikeZombie(60);
  // 100 - 60 - 60 would be -20; the health is held at 0 and the wall breaks inside this call, so
  // the checks up to the break sound need no frame.
  w->OnStrikeZombie(60);
  EXPECT_FLOAT_EQ(game::ZombieBarricade::currentHealth, 0);
  EXPECT_EQ(game::ZombieBarricade::onStage.Get(), nullptr) << "zombies no longer stop at it";
  EXPECT_FLOAT_EQ(w->transform()->localEulerZ(), 0) << "the broken wall lies upright";
  EXPECT_FALSE(frame->activeSelf());
  EXPECT_TRUE(book->isPlaying());
  EXPECT_EQ(source->clip(), crash.get());
  eng.Frame(0.02);
  // The collider is looked for only after a frame has passed since the break, which gives its
  // removal time to finish.
  EXPECT_EQ(w->GetComponent<engine::Collider2D>(), nullptr);
  Run(0.2);
  // Each call moves the player one unit, so three take him to the line. Ten frames leave room for
  // more, so the exact count also shows that he isn't pushed past it.
  EXPECT_EQ(walker->lefts, 3) << "from x -3 to the line at -6";
  EXPECT_EQ(walker->stops, 1);
  EXPECT_TRUE(control->activeSelf());
  EXPECT_FALSE(wall.Get()) << "the wall's logic is gone";
  // The bar is gone altogether, not just hidden with its frame.
  EXPECT_FALSE(engine::GameObject::Find("Canvas/Frame/Bar"));
}

TEST_F(ZombieBarricadeTest, AWallBrokenInAnEarlierSceneLiesInPiecesSilentlyFromTheStart) {
  // The static is set before Build, because a new wall takes its health from it when it starts.
  game::ZombieBarricade::currentHealth = 0;
  Build();
  // Three sprites and a current frame of 3 mean that the frames are counted from one.
  EXPECT_EQ(book->currentFrame(), 3) << "its last frame";
  EXPECT_FALSE(engine::GameObject::Find("Wall")->GetComponent<engine::AudioSource>());
  Run(0.2);
  // The player is walked back and given his controls here too; only the sound and the breaking
  // itself are skipped.
  EXPECT_EQ(walker->stops, 1);
  EXPECT_TRUE(control->activeSelf());
}

TEST_F(ZombieBarricadeTest, WithoutABreakSoundOrAnAudioSourceTheWallStillBreaksAndPlaysNothingForIt) {
  game::ZombieBarricade* w = Build(true, false);
  w->OnStrikeZombie(10);
  w->OnStrikeZombie(10);  // the hit sound counts a missing break sound as 0 long
  EXPECT_EQ(source->clip(), hit.get());
  // 80 - 100 breaks the wall, and the clip of the last hit stays in place because nothing replaces
  // it.
  w->OnStrikeZombie(100);
  EXPECT_EQ(source->clip(), hit.get()) << "no break sound to play";
  engine::Destroy(w->gameObject());
  eng.Frame(0.02);

  engine::ResetAllStatics();
  // The old source went with the first wall, and Build(false, true) wouldn't overwrite the
  // pointer, so it is cleared before Build looks at it.
  source = nullptr;
  game::ZombieBarricade* quiet = Build(false, true);
  quiet->OnStrikeZombie(40);
  // 100 - 40 - 70 falls below zero, so both the hit and the break run here with no audio source to
  // play on.
  quiet->OnStrikeZombie(70);
  EXPECT_TRUE(quiet->broken());
}

}  // namespace
