// ZombiesCrowd and the crowd pressure it shares with the rescue: the pressure by time (real
// seconds, none while paused) and by advance, zero spans that log and press not at all, the mode
// riding along with the player, the single death listener, the win once every zombie is dealt
// with and the loss by the player's death, each booked and followed by the next scene.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "run/crowd_mode/mode_fixture.h"
#include "run/zombies_crowd.h"

using game::ManagerZombies;
using game::ZombiesCrowd;

namespace {

class CrowdModeTest : public crowdtest::ModeTest {
 protected:
  ZombiesCrowd* Build(float timeCrowd, float wallRoom, int total = 3) {
    container_ = engine::GameObject::Create("Player")->transform();
    engine::GameObject* go = engine::GameObject::Create("Crowd");
    spawner_ = Spawner(go, total);
    auto* mode = go->AddComponent<ZombiesCrowd>();
    mode->playerContainer = container_;
    mode->timeCrowd = timeCrowd;
    mode->wallRoom = wallRoom;
    mode->sceneComplete = crowdtest::kDoneScene;
    eng.Frame(0.1);
    return mode;
  }
  engine::Transform* container_ = nullptr;
  ManagerZombies* spawner_ = nullptr;
};

struct PressureCase {
  const char* name;
  float timeCrowd, wallRoom;
  float seconds, advance;
  float timeScale;
  float factor;         // expected pressure factor (1: none)
  const char* warning;  // expected log line, or null
};

TEST_F(CrowdModeTest, PressureFromTimeAndAdvanceTheLowerWins) {
  const PressureCase cases[] = {
      {"time only", 10, 100, 5, 0, 1, 0.5f, nullptr},
      {"advance only", 1000, 10, 1, 2.5f, 1, 0.75f, nullptr},
      {"advance presses harder", 10, 10, 2, 5, 1, 0.5f, nullptr},
      {"real seconds in slow motion", 10, 100, 5, 0, 0.25f, 0.5f, nullptr},
      {"zero time span", 0, 10, 50, 0, 1, 1.0f, "timeCrowd 0, no pressure from time"},
      {"zero advance span", 10, 0, 5, 30, 1, 0.5f, "wallRoom 0, no pressure from advance"},
      {"both spans zero", 0, 0, 50, 30, 1, 1.0f, "wallRoom 0"},
  };
  for (const PressureCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    ZombiesCrowd* mode = Build(c.timeCrowd, c.wallRoom);
    container_->SetPosition({c.advance, 0, 0});
    engine::Time::SetTimeScale(c.timeScale);
    // The frame of the start already counted 0.1 s.
    Frames(static_cast<int>(c.seconds * 10 + 0.5f) - 1);
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(mode->pressure().factor(), c.factor, 1e-3);
    EXPECT_NEAR(spawner_->periodScale, c.factor, 0.02f);
    EXPECT_NEAR(spawner_->scaleSpeedMove, 2 - c.factor, 0.02f);  // from 1 towards the maximum 2
    if (c.warning) {
      EXPECT_TRUE(log.Contains(c.warning));
    } else {
      EXPECT_FALSE(log.Contains("no pressure"));
    }
    engine::Destroy(mode->gameObject());
    engine::Destroy(container_->gameObject());
    eng.Frame(0);
  }
}

TEST_F(CrowdModeTest, NothingAdvancesWhileThePlayIsPaused) {
  ZombiesCrowd* mode = Build(10, 0);
  const float before = mode->pressure().timer();
  engine::Time::SetTimeScale(0);
  Frames(50);
  EXPECT_FLOAT_EQ(mode->pressure().timer(), before);
  EXPECT_FALSE(mode->ended());
}

TEST_F(CrowdModeTest, TheModeRidesWithThePlayer) {
  ZombiesCrowd* mode = Build(100, 10);
  container_->SetPosition({4, 1, 0});
  eng.Frame(0.1);
  EXPECT_FLOAT_EQ(mode->transform()->position().x, 4);
  EXPECT_FLOAT_EQ(mode->transform()->position().y, 1);
}

TEST_F(CrowdModeTest, WonAtTheCheckOnceEveryZombieIsDealtWithAndBooked) {
  ZombiesCrowd* mode = Build(100, 10);
  EXPECT_EQ(ManagerZombies::aliveSceneTotal, 3);
  ManagerZombies::kills = 3;
  ManagerZombies::aliveSceneTotal = 0;
  Frames(85);  // the first check comes 10 s after the start
  EXPECT_FALSE(mode->ended());
  Frames(20);
  EXPECT_TRUE(mode->ended());
  EXPECT_NE(Scene(), crowdtest::kDoneScene);
  Frames(25);  // a moment to see the cleared hall
  EXPECT_EQ(Scene(), crowdtest::kDoneScene);
  EXPECT_EQ(game::SettingsStartGame::kills, 3);
}

// A listener left over from an earlier mode.
class EarlierListener : public engine::Component {
  ENGINE_COMPONENT(EarlierListener)
 public:
  int heard = 0;
  void Heard() { ++heard; }
};

TEST_F(CrowdModeTest, ThePlayersDeathLosesAsTheOnlyListener) {
  auto* earlier = engine::GameObject::Create("Earlier")->AddComponent<EarlierListener>();
  game::Player::listenersDeath.Add(earlier, &EarlierListener::Heard);
  ZombiesCrowd* mode = Build(100, 10);
  game::Player::listenersDeath.Invoke();
  EXPECT_EQ(earlier->heard, 0);
  EXPECT_TRUE(mode->ended());
  Frames(38);
  EXPECT_NE(Scene(), crowdtest::kDoneScene);
  Frames(5);
  EXPECT_EQ(Scene(), crowdtest::kDoneScene);
}

}  // namespace
