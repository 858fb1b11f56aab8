// GameSavingPeople: a saved person counted once (so the level ends only when everybody is dealt
// with), the slow-motion close-up on the first dead person on real time, the time scale put back
// for the next scene, a load timer that stands still while the game is paused (scale 0), and the
// player's death ending the level as the single death listener.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "player/camera_game.h"
#include "run/crowd_mode/mode_fixture.h"
#include "run/game_saving_people.h"
#include "zombies/zombie_characteristic.h"
#include "zombies/zombie_in_home.h"
#include "zombies/zombie_prey.h"

using game::GameSavingPeople;
using game::ManagerZombies;
using game::ZombieInHome;

namespace {

// The player as the people see him: only his place matters here.
class StandingPrey : public game::ZombiePrey {
  ENGINE_COMPONENT(StandingPrey)
 public:
  void Start() override { onStage = this; }
  bool IsAlive() const override { return true; }
  void StrikeZombie() override {}
  void ZombieBeginEath() override {}
  float AddScoresHits(const engine::GameObject*, float, float, float) override { return 0; }
};

class RescueModeTest : public crowdtest::ModeTest {
 protected:
  RescueModeTest() { ZombieInHome::ResetStatics(); }
  ~RescueModeTest() override {
    ZombieInHome::ResetStatics();
    game::ZombiePrey::onStage = nullptr;
  }
  // A rescue with one spawner of `people` persons that come at once, a camera at (0, 0) of size
  // 3.6 between walls at -20 and 20, and the player at x = -10.
  GameSavingPeople* Build(int people) {
    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    camGo->set_tag("MainCamera");
    camera_ = camGo->AddComponent<engine::Camera>();
    camera_->set_orthographicSize(3.6f);
    camGo->transform()->SetPosition({0, 0, -10});
    auto* follow = camGo->AddComponent<game::CameraGame>();
    follow->leftWall = -20;
    follow->rightWall = 20;
    follow_ = follow;
    engine::GameObject* playerGo = engine::GameObject::Create("Player");
    playerGo->transform()->SetPosition({-10, 0, 0});
    playerGo->AddComponent<StandingPrey>();
    ui_ = engine::GameObject::Create("Canvas");

    engine::GameObject* person = engine::GameObject::CreateTemplate("Person");
    auto* z = person->AddComponent<ZombieInHome>();
    z->body = engine::GameObject::Create("Тело", person->transform())->transform();
    z->timeHideDead = 0;
    engine::GameObject* go = engine::GameObject::Create("Rescue");
    spawner_ = Spawner(go, people);
    spawner_->limitOnStage = people;
    spawner_->quantity = people;
    spawner_->periodAdd = 0;
    spawner_->zombies[0].zombie = person;
    spawner_->zombies[0].characters = std::make_shared<game::AlivePersonCharacter>();
    auto* mode = go->AddComponent<GameSavingPeople>();
    mode->sceneComplete = crowdtest::kDoneScene;
    mode->targetCameraSize = 2.4f;
    mode->canvas = ui_;
    eng.Frame(0.1);
    return mode;
  }
  std::vector<ZombieInHome*> People() { return engine::FindObjectsOfType<ZombieInHome>(); }

  engine::Camera* camera_ = nullptr;
  game::CameraGame* follow_ = nullptr;
  engine::GameObject* ui_ = nullptr;
  ManagerZombies* spawner_ = nullptr;
};

TEST_F(RescueModeTest, ASavedPersonIsCountedOnceAndTheLevelEndsWithTheLast) {
  GameSavingPeople* mode = Build(2);
  std::vector<ZombieInHome*> people = People();
  ASSERT_EQ(people.size(), 2u);
  EXPECT_EQ(ManagerZombies::aliveSceneTotal, 2);
  // The first walks 4 units past the player: saved, and only once off the scene's count.
  people[0]->transform()->SetPosition({-14.1f, 0, 0});
  people[1]->transform()->SetPosition({30, 0, 0});
  Frames(2);
  EXPECT_EQ(mode->numAliveScores(), 1);
  EXPECT_EQ(ManagerZombies::aliveSceneTotal, 1);
  Frames(110);  // past the first checks: the second person is still on the way
  EXPECT_FALSE(mode->ended());
  people = People();
  ASSERT_EQ(people.size(), 1u);
  people[0]->transform()->SetPosition({-15, 0, 0});
  Frames(45);
  EXPECT_EQ(mode->numAliveScores(), 2);
  EXPECT_EQ(ManagerZombies::aliveSceneTotal, 0);
  EXPECT_TRUE(mode->ended());
  Frames(25);
  EXPECT_EQ(Scene(), crowdtest::kDoneScene);
  EXPECT_EQ(game::SettingsStartGame::scores, 2);  // the saved people are the score
}

TEST_F(RescueModeTest, ADeadPersonEndsTheLevelInASlowCloseUpOnRealTime) {
  GameSavingPeople* mode = Build(2);
  std::vector<ZombieInHome*> people = People();
  ASSERT_EQ(people.size(), 2u);
  people[0]->transform()->SetPosition({2, 0, 0});
  people[1]->transform()->SetPosition({25, 0, 0});
  eng.Frame(0.1);
  people[0]->Death();
  EXPECT_TRUE(mode->closingUp());
  EXPECT_FALSE(ui_->activeSelf());
  EXPECT_FALSE(follow_->enabled());
  EXPECT_FALSE(spawner_->enabled());
  people[1]->Death();  // a second death changes nothing
  Frames(8);           // half the close-up: 0.8 real seconds
  EXPECT_NEAR(engine::Time::timeScale(), 1 - 0.75f * (0.8f / 1.5f), 0.08f);
  Frames(8);
  EXPECT_NEAR(engine::Time::timeScale(), 0.25f, 1e-4);
  EXPECT_NEAR(camera_->orthographicSize(), 2.4f, 1e-4);
  EXPECT_NEAR(camera_->transform()->position().x, 2, 0.05f);
  EXPECT_FLOAT_EQ(camera_->transform()->position().z, -10);
  EXPECT_NE(Scene(), crowdtest::kDoneScene);
  Frames(15);  // 3 real seconds after the death (and a frame), however slow the game runs
  EXPECT_EQ(Scene(), crowdtest::kDoneScene);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(RescueModeTest, ThePausedGameHoldsTheLoadTimerWithoutDividingByZero) {
  GameSavingPeople* mode = Build(1);
  game::Player::listenersDeath.Invoke();  // the player's death ends the level too
  ASSERT_TRUE(mode->ended());
  Frames(10);
  const float left = mode->timerLoadScene();
  EXPECT_NEAR(left, 2, 0.01f);
  engine::Time::SetTimeScale(0);
  Frames(100);
  EXPECT_FLOAT_EQ(mode->timerLoadScene(), left);
  EXPECT_NE(Scene(), crowdtest::kDoneScene);
  engine::Time::SetTimeScale(1);
  Frames(21);
  EXPECT_EQ(Scene(), crowdtest::kDoneScene);
}

}  // namespace
