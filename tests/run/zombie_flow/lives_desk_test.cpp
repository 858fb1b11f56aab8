// The cash desk for lives on the corridor run's start screen: which life buttons sell, a purchase
// paid through the store, and the lock after a purchase the balance cannot cover.
#include "platform/ui/button.h"
#include "run/zombie_flow/flow_fixture.h"

namespace game {
namespace {

using testing::FlowTest;

class LivesDeskTest : public FlowTest {
 protected:
  void Open(int money) {
    PlayerPrefsFile::SetInt("corridorsStore.money", money);
    Load("RunStart");
    Press("Canvas/StartScreen/LivesButton");
    ASSERT_TRUE(engine::GameObject::Find("Canvas/LivesStore"));
  }
  engine::Button* Life(int n) {
    engine::GameObject* go = engine::GameObject::Find("Canvas/LivesStore/Life " + std::to_string(n));
    return go ? go->GetComponent<engine::Button>() : nullptr;
  }
};

TEST_F(LivesDeskTest, OnlyTheLivesBeyondTheRunsCountSellAndAPurchaseAddsOne) {
  Open(150);
  ASSERT_EQ(SettingsStartGame::numLives, 3);
  EXPECT_FALSE(Life(2)->interactable());
  EXPECT_FALSE(Life(3)->interactable());
  ASSERT_TRUE(Life(4)->interactable());
  EXPECT_EQ(TextAt("Canvas/LivesStore/Money"), "金币:150");
  Press("Canvas/LivesStore/Life 4");
  EXPECT_EQ(SettingsStartGame::numLives, 4);
  EXPECT_EQ(StoreWeapons::money(), 50);
  EXPECT_EQ(SavedInt("corridors_numOfLives"), 4);
  EXPECT_FALSE(Life(4)->interactable()) << "a bought life is not sold twice";
  EXPECT_EQ(TextAt("Canvas/LivesStore/Money"), "金币:50");
  Press("Canvas/LivesStore/Close");
  EXPECT_FALSE(engine::GameObject::Find("Canvas/LivesStore"));
}

TEST_F(LivesDeskTest, APurchaseTheBalanceCannotCoverLocksTheDesk) {
  Open(60);
  Press("Canvas/LivesStore/Life 4");
  EXPECT_EQ(SettingsStartGame::numLives, 3);
  EXPECT_EQ(StoreWeapons::money(), 60);
  EXPECT_FALSE(Life(4)->interactable());
}

}  // namespace
}  // namespace game
