// ResultClearingRoom: one spawner group per visit, the next one after each cleared visit (the
// saved index wraps, also from below), the exit closed while zombies are left, a cleared room's
// pay booked even when the player goes first as the scene unloads, and a death that clears the
// corridor's locks and the saved group.
#include <gtest/gtest.h>

#include "encounters/door_locks.h"
#include "encounters/interaction_area.h"
#include "encounters/manager_zombies.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "player/player.h"
#include "run/result_clearing_room.h"
#include "run/settings_start_game.h"
#include "save/player_prefs_file.h"
#include "store/store_weapons.h"

using game::ManagerZombies;
using game::PlayerPrefsFile;
using game::ResultClearingRoom;

namespace {

class ClearingRoomTest : public ::testing::Test {
 protected:
  ClearingRoomTest() {
    PlayerPrefsFile::ResetStatics();
    game::SettingsStartGame::ResetStatics();
    game::Player::ResetStatics();
    game::DoorLocks::ResetStatics();
  }
  ~ClearingRoomTest() override {
    game::SettingsStartGame::ResetStatics();
    game::Player::ResetStatics();
    game::DoorLocks::ResetStatics();
    PlayerPrefsFile::ResetStatics();
    game::StoreWeapons::ResetStatics();
  }
  // A room with three groups of one zombie each and its exit.
  ResultClearingRoom* BuildRoom() {
    groups_ = engine::GameObject::Create("Groups");
    for (const char* name : {"GroupA", "GroupB", "GroupC"}) {
      auto* m = engine::GameObject::Create(name, groups_->transform())->AddComponent<ManagerZombies>();
      m->total = 1;
      m->quantity = 0;
      m->positions = {{0, 0}};
      m->zombies.resize(1);
    }
    exit_ = engine::GameObject::Create("Exit");
    exit_->AddComponent<game::InteractionArea>()->radius = 1;
    auto* room = exit_->AddComponent<ResultClearingRoom>();
    room->sceneStart = "Start";
    room->sceneGameOver = "Over";
    eng.Frame(0.02);
    return room;
  }
  void LeaveRoom() {
    engine::Destroy(groups_);
    engine::Destroy(exit_);
    eng.Frame(0.02);
  }
  engine::Engine eng;
  engine::GameObject* groups_ = nullptr;
  engine::GameObject* exit_ = nullptr;
};

TEST_F(ClearingRoomTest, EachClearedVisitMeetsTheNextGroup) {
  PlayerPrefsFile::SetInt(ResultClearingRoom::kSelectedKey, 1);
  std::vector<std::string> met;
  for (int visit = 0; visit < 4; ++visit) {
    ResultClearingRoom* room = BuildRoom();
    met.push_back(room->testManager);
    auto* area = exit_->GetComponent<game::InteractionArea>();
    EXPECT_EQ(ManagerZombies::aliveSceneTotal, 1);  // only the chosen group fights
    EXPECT_FALSE(area->enabled());                  // closed while zombies are left
    ManagerZombies::aliveSceneTotal = 0;
    eng.Frame(0.02);
    EXPECT_TRUE(room->cleared());
    EXPECT_TRUE(area->enabled());
    LeaveRoom();
  }
  EXPECT_EQ(met, (std::vector<std::string>{"GroupB", "GroupC", "GroupA", "GroupB"}));
}

TEST_F(ClearingRoomTest, TheRoomsPayIsBookedWhenThePlayerLeavesFirst) {
  game::StoreWeapons::ResetStatics();
  const int before = game::StoreWeapons::money();
  engine::GameObject* player = engine::GameObject::Create("Player");
  player->AddComponent<game::Player>()->moneyHits = 48.5f;
  BuildRoom();
  ManagerZombies::aliveSceneTotal = 0;
  eng.Frame(0.02);
  // The scene unloads the player before the room's exit.
  engine::Destroy(player);
  eng.Frame(0.02);
  ASSERT_EQ(game::Player::onStage.Get(), nullptr);
  LeaveRoom();
  EXPECT_EQ(game::StoreWeapons::money() - before, 49);
}

TEST_F(ClearingRoomTest, ANegativeSavedGroupWrapsIntoTheList) {
  PlayerPrefsFile::SetInt(ResultClearingRoom::kSelectedKey, -1);
  EXPECT_EQ(BuildRoom()->testManager, "GroupC");
}

TEST_F(ClearingRoomTest, DyingClearsTheLocksAndTheSavedGroup) {
  game::SettingsStartGame::gameMode = "corridors";
  game::SettingsStartGame::numLives = 2;
  PlayerPrefsFile::SetInt(ResultClearingRoom::kSelectedKey, 0);
  game::DoorLocks::Lock("Door1");
  BuildRoom();
  game::Player::listenersDeath.Invoke();
  for (int i = 0; i < 45; ++i) eng.Frame(0.1);
  EXPECT_FALSE(PlayerPrefsFile::HasKey(ResultClearingRoom::kSelectedKey));
  EXPECT_EQ(game::DoorLocks::listBlocked, "");
  EXPECT_FALSE(game::DoorLocks::IsLocked("Door1"));
  EXPECT_EQ(game::SettingsStartGame::numLives, 1);
  // The room left after the death books no cleared visit.
  LeaveRoom();
  EXPECT_FALSE(PlayerPrefsFile::HasKey(ResultClearingRoom::kSelectedKey));
}

TEST_F(ClearingRoomTest, ARoomWithoutSpawnersIsClearAndSaysSo) {
  engine::LogCapture log;
  exit_ = engine::GameObject::Create("Exit");
  exit_->AddComponent<game::InteractionArea>();
  auto* room = exit_->AddComponent<ResultClearingRoom>();
  eng.Frame(0.02);
  EXPECT_TRUE(log.Contains("the room has no spawner"));
  EXPECT_EQ(room->testManager, "");
  EXPECT_TRUE(room->cleared());
}

}  // namespace
