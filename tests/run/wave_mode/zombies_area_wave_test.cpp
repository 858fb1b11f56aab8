// ZombiesAreaWave: waves released at the scaled wall lines with their share of the spawners'
// numbers, the scene's count growing with each wave, the counter shown once its blink is over
// (also when the blink timer stops a little below 0), the win past the finish line and the loss
// by the player's death.
#include <gtest/gtest.h>

#include "encounters/manager_zombies.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "player/player.h"
#include "run/game_result.h"
#include "run/settings_start_game.h"
#include "run/zombies_area_wave.h"

using game::ManagerZombies;
using game::ZombiesAreaWave;

namespace {

class WaveModeTest : public ::testing::Test {
 protected:
  WaveModeTest() {
    game::SettingsStartGame::ResetStatics();
    game::Player::ResetStatics();
    game::GameResult::ResetAll();
    ManagerZombies::ResetStatics();
    engine::SceneManager::Register("WaveDone", [](engine::Scene&) {});
  }
  ~WaveModeTest() override {
    game::SettingsStartGame::ResetStatics();
    game::Player::ResetStatics();
    game::GameResult::ResetAll();
  }
  // Walls at 10, 20, 30 scaled by 2; one spawner of 9 zombies, 6 on stage, no spawning in the test.
  ZombiesAreaWave* Build() {
    player_ = engine::GameObject::Create("Player")->transform();
    engine::GameObject* go = engine::GameObject::Create("Waves");
    go->transform()->SetPosition({5, 0, 0});
    spawner_ = go->AddComponent<ManagerZombies>();
    spawner_->total = 9;
    spawner_->limitOnStage = 6;
    spawner_->periodAdd = 300;
    spawner_->positions = {{0, 0}};
    spawner_->zombies.resize(1);
    auto* mode = go->AddComponent<ZombiesAreaWave>();
    mode->player = player_;
    mode->walls = {10, 20, 30};
    mode->scaleWalls = 2;
    mode->finishWall = 70;
    mode->waveTime = 1000;
    mode->sceneComplete = "WaveDone";
    text_ = engine::GameObject::Create("Count")->AddComponent<engine::Text>();
    mode->numZombies = text_;
    eng.Frame(0.02);
    return mode;
  }
  void WalkTo(float x, double dt = 0.02) {
    player_->SetPosition({x, 0, 0});
    eng.Frame(dt);
  }
  engine::Engine eng;
  engine::Transform* player_ = nullptr;
  ManagerZombies* spawner_ = nullptr;
  engine::Text* text_ = nullptr;
};

TEST_F(WaveModeTest, NothingComesBeforeTheFirstScaledWallThenAThirdOfTheSpawner) {
  ZombiesAreaWave* mode = Build();
  EXPECT_EQ(ManagerZombies::aliveSceneTotal, 0);
  WalkTo(19);  // past the unscaled line, short of 2 × 10
  EXPECT_EQ(mode->currentWall(), 0);
  EXPECT_EQ(spawner_->total, 0);
  WalkTo(21);
  EXPECT_EQ(mode->currentWall(), 1);
  EXPECT_EQ(spawner_->quantity, 1);
  EXPECT_EQ(spawner_->total, 4);         // ceil(lerp(1, 9, 1/3))
  EXPECT_EQ(spawner_->limitOnStage, 3);  // ceil(lerp(1, 6, 1/3))
  EXPECT_NEAR(spawner_->periodAdd, 200, 1e-3);
  EXPECT_EQ(ManagerZombies::aliveSceneTotal, 4);
  // The mode object follows the player forward and never back.
  EXPECT_FLOAT_EQ(mode->transform()->position().x, 26);
  WalkTo(3);
  EXPECT_FLOAT_EQ(mode->transform()->position().x, 26);
}

TEST_F(WaveModeTest, TheCounterShowsOnceTheBlinkEndsBelowZero) {
  Build();
  WalkTo(21, 0.07);  // 2 s of blink in steps of 0.07 stop at -0.03
  bool blinked = false;
  for (int i = 0; i < 40; ++i) {
    eng.Frame(0.07);
    blinked |= !text_->enabled();
  }
  EXPECT_TRUE(blinked);
  EXPECT_TRUE(text_->enabled());
  // The first zombie of a wave comes at once (here a kind without a template, dealt with).
  EXPECT_EQ(text_->text, std::to_string(spawner_->totalAlive()));
}

TEST_F(WaveModeTest, WonPastTheFinishWithEveryWaveDealtWith) {
  ZombiesAreaWave* mode = Build();
  for (float x : {21.0f, 41.0f, 61.0f}) {
    WalkTo(x);
    spawner_->quantity = 0;  // the wave dealt with at once
    spawner_->total = 0;
  }
  EXPECT_EQ(mode->currentWall(), 3);
  ManagerZombies::aliveSceneTotal = 0;
  WalkTo(65);
  EXPECT_FALSE(mode->ended());  // short of the finish line
  WalkTo(71);
  EXPECT_TRUE(mode->ended());
  for (int i = 0; i < 120; ++i) eng.Frame(0.02);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "WaveDone");
  bool booked = false;
  for (const auto& p : game::GameResult::parameters) booked |= p.name == "lastWave" && p.value == "3";
  EXPECT_TRUE(booked);
}

TEST_F(WaveModeTest, ThePlayersDeathEndsTheWalkAsTheOnlyListener) {
  ZombiesAreaWave* mode = Build();
  WalkTo(21);
  game::Player::listenersDeath.Invoke();
  EXPECT_TRUE(mode->ended());
  for (int i = 0; i < 230; ++i) eng.Frame(0.02);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "WaveDone");
}

}  // namespace
