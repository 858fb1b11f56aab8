// The audio device opens once per process, so the fallback has a test program of its own: a
// driver that cannot open (named by SDL_AUDIODRIVER) gives way to the dummy driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

TEST(AudioFallback, ADriverThatCannotOpenGivesWayToTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::LogCapture log;
  engine::Engine eng;
  eng.GetModule<engine::AudioModule>();
  EXPECT_TRUE(log.Contains("using the dummy driver"));
  EXPECT_TRUE(engine::AudioModule::DeviceOpen());
  ASSERT_NE(SDL_GetCurrentAudioDriver(), nullptr);
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
}

}  // namespace
