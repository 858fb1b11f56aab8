// ZombiesInRoom: the corridor's difficulty on the spawners, the zombies kept for the retry and
// the death that keeps what the spawners had left.
#include <gtest/gtest.h>

#include "encounters/manager_zombies.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "player/player.h"
#include "run/settings_start_game.h"
#include "run/zombies_in_room.h"

using game::ManagerZombies;
using game::ZombiesInRoom;

namespace {

class RoomModeTest : public ::testing::Test {
 protected:
  RoomModeTest() {
    game::SettingsStartGame::ResetStatics();
    ZombiesInRoom::ResetStatics();
    ManagerZombies::ResetStatics();
    game::Player::ResetStatics();
  }
  ~RoomModeTest() override {
    game::SettingsStartGame::ResetStatics();
    ZombiesInRoom::ResetStatics();
    game::Player::ResetStatics();
  }
  // Spawners with these totals and a mode for `room`, waking together as a built scene does.
  ZombiesInRoom* Room(int room, std::vector<int> totals, bool saveLeft = false) {
    engine::GameObject* go = engine::GameObject::Create("Room");
    go->SetActive(false);
    for (int t : totals) {
      auto* m = go->AddComponent<ManagerZombies>();
      m->total = t;
      m->limitOnStage = 7;
      m->periodAdd = 2;
      m->scaleSpeedMove = 1;
      m->scaleSpeedMoveMax = 1.5f;
      m->quantity = 0;  // nothing spawns: the counts stay as the mode left them
      m->positions = {{0, 0}};
      m->zombies.resize(1);
    }
    auto* mode = go->AddComponent<ZombiesInRoom>();
    mode->room = room;
    mode->saveZombiesNum = saveLeft;
    go->SetActive(true);
    return mode;
  }
  std::vector<ManagerZombies*> Spawners(ZombiesInRoom* mode) {
    return mode->gameObject()->GetComponents<ManagerZombies>();
  }
  engine::Engine eng;
};

TEST_F(RoomModeTest, BeyondThePlannedMaximumTheRoomGrowsOnEveryCount) {
  ZombiesInRoom* mode = Room(20, {30, 10});
  std::vector<ManagerZombies*> s = Spawners(mode);
  EXPECT_EQ(mode->zombiesMax, 55);
  EXPECT_EQ(s[0]->limitOnStage, 10);  // 5 extra slots go 3 and 2
  EXPECT_EQ(s[1]->limitOnStage, 9);
  EXPECT_EQ(s[0]->total, 85);
  EXPECT_EQ(s[1]->total, 28);
  EXPECT_FLOAT_EQ(s[0]->periodAdd, 0);
  EXPECT_FLOAT_EQ(s[0]->scaleSpeedMove, 1.5f);
}

TEST_F(RoomModeTest, TheRetryContinuesFromWhatWasLeftWhenTheListFits) {
  ZombiesInRoom::leftTotal = {3, 4};
  std::vector<ManagerZombies*> s = Spawners(Room(0, {30, 10}, true));
  EXPECT_EQ(s[0]->total, 3);
  EXPECT_EQ(s[1]->total, 4);
  // Another layout (three spawners) ignores the list.
  s = Spawners(Room(0, {30, 10, 5}, true));
  EXPECT_EQ(s[2]->total, 5);
  EXPECT_EQ(s[0]->total, 30);
}

TEST_F(RoomModeTest, ADeathKeepsTheZombiesLeftAndCostsALife) {
  game::SettingsStartGame::gameMode = "corridors";
  game::SettingsStartGame::numLives = 2;
  ZombiesInRoom* mode = Room(0, {6, 2}, true);
  eng.Frame(0.02);
  EXPECT_EQ(ManagerZombies::aliveSceneTotal, 8);
  mode->OnDeathPlayer();  // no player on stage: he is gone
  mode->OnDeathPlayer();  // a second report changes nothing
  for (int i = 0; i < 50; ++i) eng.Frame(0.1);
  EXPECT_EQ(ZombiesInRoom::currentNum(), "6,2");
  EXPECT_EQ(game::SettingsStartGame::numLives, 1);
}

}  // namespace

namespace {

TEST_F(RoomModeTest, SpawnersWithoutZombiesGetNoneAndSaySo) {
  engine::LogCapture log;
  std::vector<ManagerZombies*> s = Spawners(Room(7, {0, 0}));
  EXPECT_EQ(s[0]->total, 0);
  EXPECT_EQ(s[1]->total, 0);
  EXPECT_TRUE(log.Contains("the spawners hold no zombies"));
}

}  // namespace
