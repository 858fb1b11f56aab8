// PlaySoundArea: which clip a scripted draw picks, which source plays it, and an area whose body
// has no source.
#include <gtest/gtest.h>

#include <memory>

#include "area_fixtures.h"
#include "damage/play_sound_area.h"
#include "platform/core/log.h"

using namespace damagetest;

namespace {

// Fires areas that carry a PlaySoundArea in listScriptable and judges the result by the clip left
// on an AudioSource. Each test builds its clips with Tone, hands the asset plain pointers to them,
// puts sources on the area's object or above it, then calls Activation. The fixture shares
// ownership of the clips, so they outlive the test body's own handles.
class PlaySoundAreaTest : public AreaTest {
 protected:
  std::shared_ptr<engine::AudioClip> Tone(const char* name) {
    std::vector<float> samples(2205, 0.1f);
    auto clip = engine::AudioClip::FromSamples(samples, 1, 22050, name);
    clips.push_back(clip);
    return clip;
  }
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
};

TEST_F(PlaySoundAreaTest, ScriptedDrawPicksTheClip) {
  auto a = Tone("a"), b = Tone("b"), main = Tone("main");
  game::PlaySoundArea sound;
  // Two random clips plus the main one give three outcomes: draws 0 and 1 index this list, and
  // draw 2, one past its end, falls to audioClip.
  sound.randomClip = {a.get(), b.get()};
  sound.audioClip = main.get();
  game::AreaDamage* area = MakeArea();
  area->reuse = true;
  auto* source = area->gameObject()->AddComponent<engine::AudioSource>();
  area->listScriptable = {&sound};

  struct Case {
    int draw;
    engine::AudioClip* clip;
  };
  const Case cases[] = {{0, a.get()}, {1, b.get()}, {2, main.get()}, {1, b.get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    eng.random().Script({c.draw});
    area->Activation();
    EXPECT_EQ(source->clip(), c.clip);
    EXPECT_EQ(sound.source(), source);
  }
}

TEST_F(PlaySoundAreaTest, WithoutRandomClipsTheMainClipAlwaysPlays) {
  auto main = Tone("main");
  game::PlaySoundArea sound;
  sound.audioClip = main.get();
  game::AreaDamage* area = MakeArea();
  area->reuse = true;
  auto* source = area->gameObject()->AddComponent<engine::AudioSource>();
  area->listScriptable = {&sound};
  for (int i = 0; i < 5; ++i) {
    // Emptied each round, so a clip left by the round before cannot satisfy the check.
    source->set_clip(nullptr);
    area->Activation();
    EXPECT_EQ(source->clip(), main.get());
  }
}

TEST_F(PlaySoundAreaTest, NearestSourceAboveTheAreaPlays) {
  auto main = Tone("main");
  game::PlaySoundArea sound;
  sound.audioClip = main.get();
  auto* root = engine::GameObject::Create("Zombie");
  auto* rootSource = root->AddComponent<engine::AudioSource>();
  auto* body = engine::GameObject::Create("Body", root->transform());
  // Zombie and Body both have a source and Arm has none, so the search upward must stop at Body.
  auto* bodySource = body->AddComponent<engine::AudioSource>();
  auto* arm = engine::GameObject::Create("Arm", body->transform());
  auto* area = arm->AddComponent<game::AreaDamage>();
  area->listScriptable = {&sound};
  area->Activation();
  EXPECT_EQ(bodySource->clip(), main.get());
  EXPECT_EQ(rootSource->clip(), nullptr);
}

TEST_F(PlaySoundAreaTest, NoSourceSkipsTheSoundAndTheAreaStillResets) {
  auto main = Tone("main");
  game::PlaySoundArea sound;
  sound.audioClip = main.get();
  // Listed behind the sound, so its journal entries prove that a skipped sound does not end the
  // walk through the list.
  RecordingAsset after("after");
  game::AreaDamage* area = MakeArea("Silent");
  area->health = 2;
  area->listScriptable = {&sound, &after};
  engine::LogCapture log;
  area->Activation();
  EXPECT_TRUE(log.Contains("PlaySoundArea: no audio source on \"Silent\" or above it; the sound is skipped"));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"after.start", "after.activation"}));
  EXPECT_FLOAT_EQ(area->health, 2);
  // Without reuse, the activation leaves the area disabled.
  EXPECT_FALSE(area->enabled());
}

}  // namespace
