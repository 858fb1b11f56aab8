// Audio on the dummy driver: play, stop, restart, one-shots, the play clock, looping, the global
// pause and volume, and sources that cannot play.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// Makes a quiet mono sine. The sample count sets the length: 0.5 s at 22050 Hz gives 11025
// samples.
std::shared_ptr<AudioClip> Tone(float seconds) {
  const int rate = 22050;
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.2f * std::sin(float(i) * 0.05f);
  return AudioClip::FromSamples(s, 1, rate, "tone");
}

// Gives each test a fresh engine and one silent source with a half-second clip. The engine is
// declared first, so it is built before the clip and destroyed after it; src is a plain pointer to
// a component that lives on its game object.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clip = Tone(0.5f);
    ASSERT_NE(clip, nullptr);
    src = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // Switched off so that a sound starts only when a test calls Play.
    src->set_playOnAwake(false);
    src->set_clip(clip);
  }
  // Advances the engine by `seconds` in 0.05 s frames.
  void Run(double seconds) {
    // Rounds instead of truncating, because 0.3 / 0.05 comes out just below 6 in floating point
    // and would lose a frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.05)); ++i) eng.Frame(0.05);
  }
  engine::Engine eng;
  std::shared_ptr<AudioClip> clip;
  AudioSource* src = nullptr;
};

TEST_F(AudioTest, ClipKnowsItsNameAndLength) {
  EXPECT_EQ(clip->name(), "tone");
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  EXPECT_TRUE(engine::AudioModule::DeviceOpen()) << "the dummy driver counts as a device";
}

TEST_F(AudioTest, PlayStopAndIsPlaying) {
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  Run(0.2);
  EXPECT_TRUE(src->isPlaying());
  // The tolerance is a little more than one 0.05 s frame, the step in which the clock is advanced
  // here.
  EXPECT_NEAR(src->time(), 0.2f, 0.06f);
  // Play restarts from the beginning.
  src->Play();
  // Read before any frame runs, so Play itself must reset the clock.
  EXPECT_EQ(src->time(), 0);
  Run(0.3);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->time(), 0);
}

TEST_F(AudioTest, ANonLoopingClipEndsAfterItsLengthALoopingOneWraps) {
  src->Play();
  Run(0.7);
  EXPECT_FALSE(src->isPlaying());
  src->set_loop(true);
  src->Play();
  // 1.2 s through a 0.5 s clip wraps twice and leaves the clock near 0.2.
  Run(1.2);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_LT(src->time(), clip->length());
  EXPECT_NEAR(src->time(), std::fmod(1.2f, clip->length()), 0.06f);
}

TEST_F(AudioTest, GlobalPauseStopsTheClockAndReadsBack) {
  src->Play();
  Run(0.2);
  const float at = src->time();
  engine::AudioListener::set_pause(true);
  EXPECT_TRUE(engine::AudioListener::pause());
  // Twice the clip's length: had the clock kept running, the sound would have ended and isPlaying
  // would be false.
  Run(1.0);
  EXPECT_FLOAT_EQ(src->time(), at);
  EXPECT_TRUE(src->isPlaying()) << "paused globally, not stopped";
  engine::AudioListener::set_pause(false);
  EXPECT_FALSE(engine::AudioListener::pause());
  // Playback resumes at about 0.2, so another 0.5 s takes it past the end at 0.5.
  Run(0.5);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, GlobalVolumeClampsAndReadsBack) {
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  engine::AudioListener::set_volume(0.35f);
  EXPECT_EQ(engine::AudioListener::volume(), 0.35f);
  engine::AudioListener::set_volume(7);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  engine::AudioListener::set_volume(-1);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  // NaN compares false with both bounds, so a plain clamp could let it through; it has to read
  // back as 0.
  engine::AudioListener::set_volume(NAN);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  src->set_volume(2);
  EXPECT_EQ(src->volume(), 1.0f);
}

TEST_F(AudioTest, OneShotsLayerAndSourcePauseHolds) {
  // Held in a local for the whole test, since PlayOneShot is handed only the raw pointer.
  auto shortClip = Tone(0.1f);
  src->PlayOneShot(shortClip.get(), 0.5f);
  // A sounding one-shot counts as playing even though the main clip was never started; once its
  // 0.1 s are over, the answer turns false.
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->time(), 0) << "one-shots leave the main clip alone";
  Run(0.2);
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  Run(0.1);
  src->Pause();
  // Pausing the source reports not playing, unlike the global pause, which leaves isPlaying true.
  EXPECT_FALSE(src->isPlaying());
  const float at = src->time();
  Run(1.0);
  EXPECT_FLOAT_EQ(src->time(), at);
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioTest, DisabledSourcesDoNotPlayAndDisablingStops) {
  engine::LogCapture log;
  src->Play();
  src->set_enabled(false);
  EXPECT_FALSE(src->isPlaying());
  // Play on a disabled source changes nothing and logs a message, which is checked below.
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
  src->set_enabled(true);
  auto* none = engine::GameObject::Create("Empty")->AddComponent<AudioSource>();
  none->Play();  // no clip: nothing, no crash
  EXPECT_FALSE(none->isPlaying());
  // A destroyed clip stops the source at the next frame.
  src->Play();
  engine::Destroy(clip.get());
  eng.Frame(0.05);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabledAndManySourcesGetChannels) {
  auto* go = engine::GameObject::Create("Auto");
  // Inactive while it is set up, so the clip is already in place when activation triggers
  // play-on-awake, which is left at its default here.
  go->SetActive(false);
  auto* a = go->AddComponent<AudioSource>();
  a->set_clip(clip);
  go->SetActive(true);
  EXPECT_TRUE(a->isPlaying());
  std::vector<AudioSource*> many;
  // With the source above, 81 sounds play at once. No frame runs in between, so none can end
  // before the check.
  for (int i = 0; i < 80; ++i) {
    auto* s = engine::GameObject::Create("S")->AddComponent<AudioSource>();
    s->set_playOnAwake(false);
    s->set_clip(clip);
    s->Play();
    many.push_back(s);
  }
  for (auto* s : many) EXPECT_TRUE(s->isPlaying());
}

TEST(AudioClipTest, BadSoundsAreRefused) {
  engine::Engine eng;
  engine::LogCapture log;
  // Begins like a RIFF header but stops after 6 bytes, so the decoder gets a cut-off file and not
  // just an unknown format.
  const uint8_t junk[] = {'R', 'I', 'F', 'F', 0, 0};
  EXPECT_EQ(AudioClip::FromBytes(junk, "junk"), nullptr);
  EXPECT_EQ(AudioClip::FromBytes({}, "empty"), nullptr);
  std::vector<float> s(10);
  EXPECT_EQ(AudioClip::FromSamples(s, 0, 44100, "no channels"), nullptr);
  EXPECT_EQ(AudioClip::Load("../outside.wav"), nullptr);
  // Four refusals, so at least four lines: a null result must come with a message.
  EXPECT_GE(log.lines().size(), 4u);
}

}  // namespace
