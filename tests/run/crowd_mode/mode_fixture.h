// A fresh engine with the run's statics cleared, a mode object with spawners that spawn nothing
// unless asked, and the scene the modes load at their end.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "encounters/manager_zombies.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "player/player.h"
#include "run/game_result.h"
#include "run/settings_start_game.h"

namespace crowdtest {

inline constexpr const char* kDoneScene = "ModeDone";

class ModeTest : public ::testing::Test {
 protected:
  ModeTest() {
    game::SettingsStartGame::ResetStatics();
    game::Player::ResetStatics();
    game::GameResult::ResetAll();
    game::ManagerZombies::ResetStatics();
    engine::SceneManager::Register(kDoneScene, [](engine::Scene&) {});
  }
  ~ModeTest() override {
    engine::Time::SetTimeScale(1);
    game::SettingsStartGame::ResetStatics();
    game::Player::ResetStatics();
    game::GameResult::ResetAll();
  }
  // A spawner of `total` zombies of one kind that spawns nothing (quantity 0), speed 1 to 2.
  game::ManagerZombies* Spawner(engine::GameObject* go, int total) {
    auto* m = go->AddComponent<game::ManagerZombies>();
    m->total = total;
    m->quantity = 0;
    m->periodAdd = 1000;
    m->scaleSpeedMove = 1;
    m->scaleSpeedMoveMax = 2;
    m->positions = {{0, 0}};
    m->zombies.resize(1);
    return m;
  }
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) eng.Frame(dt);
  }
  std::string Scene() const { return engine::SceneManager::GetActiveSceneName(); }

  engine::Engine eng;
};

}  // namespace crowdtest
