// The pause of a level scene: the guard after the start, the stopped clock and audio, the menu in
// the level's place, and the resume on leaving.
#include "platform/audio/audio_module.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "run/game_pause.h"
#include "run/zombie_flow/flow_fixture.h"

namespace game {
namespace {

using testing::FlowTest;

// Presses the pause controls of a loaded level and reads the result from the global time scale,
// the global audio pause, the log and the objects on the canvas. Each test loads the level afresh,
// and a pause takes hold only once Advance has carried the clock past the guard.
class PauseTest : public FlowTest {
 protected:
  PauseTest() { eng_->GetModule<engine::AudioModule>(); }
  bool Shown(const char* path) { return engine::GameObject::Find(path) != nullptr; }
};

TEST_F(PauseTest, APauseRightAfterTheStartIsIgnored) {
  engine::LogCapture log;
  Load("RunLevel");
  // Pressed with no Advance after the load, so the guard is still running.
  Press("Canvas/Pause");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(Shown("Canvas/PauseMenu"));
  EXPECT_FALSE(log.Contains("pause:300.400"));
}

TEST_F(PauseTest, PauseStopsTimeAndAudioAndResumeRestoresThem) {
  struct Case {
    bool audioPausedBefore;
  };
  // With audio already paused beforehand, a resume that simply switched the audio on would fail
  // the second case.
  for (Case c : {Case{false}, Case{true}}) {
    engine::LogCapture log;
    // Set before the level loads, so the pause finds this state and has to remember it.
    engine::AudioListener::set_pause(c.audioPausedBefore);
    Load("RunLevel");
    Advance(3);
    Press("Canvas/Pause");
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_TRUE(log.Contains("pause:300.400"));
    EXPECT_TRUE(Shown("Canvas/PauseMenu"));
    EXPECT_FALSE(Shown("Canvas/Pause"));
    Press("Canvas/PauseMenu/Resume");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(engine::AudioListener::pause(), c.audioPausedBefore) << "audio back as it was";
    EXPECT_TRUE(log.Contains("resume:300"));
    EXPECT_FALSE(Shown("Canvas/PauseMenu"));
    EXPECT_TRUE(Shown("Canvas/Pause"));
  }
}

TEST_F(PauseTest, LeavingForTheMenuResumesFirst) {
  engine::LogCapture log;
  Load("RunLevel");
  Advance(3);
  Press("Canvas/Pause");
  ASSERT_EQ(engine::Time::timeScale(), 0);
  Press("Canvas/PauseMenu/ExitInMenu");
  // The way out through the menu logs 400 where the Resume button logs 300, so the log tells the
  // two apart.
  EXPECT_TRUE(log.Contains("resume:400"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_EQ(ActiveScene(), "SceneMainMenu");
}

}  // namespace
}  // namespace game
