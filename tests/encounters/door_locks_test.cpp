// DoorLocks: whole-entry locks, their order, the round trip through the escaped save store and
// the remembered scene resolving only against the scene registry.
#include <gtest/gtest.h>

#include "encounters/door_locks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "save/player_prefs_file.h"

using game::DoorLocks;
using game::PlayerPrefsFile;

namespace {

class DoorLocksTest : public ::testing::Test {
 protected:
  DoorLocksTest() {
    PlayerPrefsFile::ResetStatics();
    DoorLocks::ResetListBlocked();
  }
  ~DoorLocksTest() override {
    DoorLocks::ResetStatics();
    PlayerPrefsFile::ResetStatics();
  }
  // Saves, ends this "process" and starts the next one on the same data folder.
  void Restart() {
    ASSERT_TRUE(PlayerPrefsFile::Save());
    eng_.reset();
    PlayerPrefsFile::ResetStatics();
    DoorLocks::ResetStatics();
    eng_ = std::make_unique<engine::Engine>();
  }
  std::unique_ptr<engine::Engine> eng_ = std::make_unique<engine::Engine>();
};

TEST_F(DoorLocksTest, LocksMoveToTheEndOnceAndCompareWholeEntries) {
  DoorLocks::Lock("D1");
  DoorLocks::Lock("D2");
  EXPECT_EQ(DoorLocks::listBlocked, "D1;D2;");
  DoorLocks::Lock("D1");
  EXPECT_EQ(DoorLocks::listBlocked, "D2;D1;");

  DoorLocks::ResetListBlocked();
  DoorLocks::Lock("AD1");
  EXPECT_FALSE(DoorLocks::IsLocked("D1"));
  EXPECT_FALSE(DoorLocks::IsLocked("AD"));
  DoorLocks::Lock("D1");  // must not cut into AD1
  EXPECT_EQ(DoorLocks::listBlocked, "AD1;D1;");
  EXPECT_TRUE(DoorLocks::IsLocked("D1"));
  EXPECT_TRUE(DoorLocks::IsLocked("AD1"));
}

TEST_F(DoorLocksTest, LocksAndTheRememberedDoorSurviveARestart) {
  // Names with the save text's own separators and escapes in them.
  DoorLocks::Lock("Door:1");
  DoorLocks::Lock("Door\\2");
  DoorLocks::RememberDoor("Door:1", "Corridor1");
  Restart();
  EXPECT_TRUE(DoorLocks::IsLocked("Door\\2"));  // the first test loads the saved keys
  EXPECT_TRUE(DoorLocks::IsLocked("Door:1"));
  EXPECT_FALSE(DoorLocks::IsLocked("Door"));
  EXPECT_EQ(DoorLocks::lastDoor, "Door:1");
  EXPECT_EQ(DoorLocks::lastScene, "Corridor1");

  DoorLocks::ResetListBlocked();
  Restart();
  EXPECT_FALSE(DoorLocks::IsLocked("Door:1"));
  EXPECT_EQ(DoorLocks::lastDoor, "");
}

TEST_F(DoorLocksTest, TheRememberedSceneMustBeARegisteredScene) {
  engine::SceneManager::Register("Corridor1", [](engine::Scene&) {});
  engine::LogCapture log;
  DoorLocks::lastScene = "Corridor1";
  EXPECT_EQ(DoorLocks::RememberedScene(), "Corridor1");
  DoorLocks::lastScene = "../../etc/passwd";
  EXPECT_EQ(DoorLocks::RememberedScene(), "");
  EXPECT_TRUE(log.Contains("not a scene of the game"));
}

}  // namespace
