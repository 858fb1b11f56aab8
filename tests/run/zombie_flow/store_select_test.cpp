// The store's select pop-up on the corridor run's start screen: buying on selection, the main and
// backup weapons and their swap, the published selection, and the blinking money text.
#include "platform/ui/image.h"
#include "run/zombie_flow/flow_fixture.h"
#include "shell/localization.h"
#include "store/weapon_of_store.h"

namespace game {
namespace {

using testing::FlowTest;

// Drives the weapon store through its buttons in the loaded start screen and compares the static
// selection, the saved keys and the texts on screen. OpenStore must run first, since it fills
// store_ and startMoney_, on which the other helpers and the tests depend. The selection tests go
// from a tapped tile through the pop-up's main or backup button, while the blink test calls Buy
// directly and steps the frames by hand. The amounts rest on the shotgun's price of 150.
class StoreSelectTest : public FlowTest {
 protected:
  // The money is saved before the scene loads, so the store opens with this balance.
  void OpenStore(int money) {
    PlayerPrefsFile::SetInt("corridorsStore.money", money);
    Load("RunStart");
    startMoney_ = engine::GameObject::Find("Canvas/StartScreen/Money")->GetComponent<engine::Text>();
    Press("Canvas/StartScreen/StoreButton");
    store_ = engine::GameObject::Find("Canvas/Store")->GetComponent<StoreWeapons>();
  }
  // Taps the weapon's tile, opening its category's tab first.
  void Tap(const char* weapon) {
    WeaponOfStore* item = Item(weapon);
    // A failed ASSERT leaves just this helper; Select would go on to its own check.
    ASSERT_NE(item, nullptr) << weapon;
    const std::string page = item->gameObject()->parent()->name();
    // The parent's name must begin with "Page ", and the rest names the tab: "Page X" is reached
    // through "Tab X". A name under five characters would make substr throw.
    Press("Canvas/Store/Tab " + page.substr(std::string("Page ").size()));
    Click("Canvas/Store/Weapons/" + page + "/Weapon " + weapon);
  }
  void Select(const char* weapon, const char* button) {
    Tap(weapon);
    ASSERT_TRUE(engine::GameObject::Find("Canvas/Store/SelectScreen")) << "a tap opens the pop-up";
    Press(std::string("Canvas/Store/SelectScreen/") + button);
  }
  WeaponOfStore* Item(const char* weapon) { return store_->FindWeapon(weapon); }
  StoreWeapons* store_ = nullptr;
  engine::Text* startMoney_ = nullptr;
};

TEST_F(StoreSelectTest, ATapShowsTheWeaponAndAPricedOneIsBoughtWhenTaken) {
  LocalizationManager::GetInstance().setLang(LocalizationManager::english);
  OpenStore(200);
  Tap("shotgun");
  EXPECT_EQ(TextAt("Canvas/Store/SelectScreen/Name"), "Pump shotgun");
  EXPECT_EQ(TextAt("Canvas/Store/SelectScreen/Properties"), "Damage: 128\nMagazine: 6\nRate of fire: 80\nReload: - -");
  Press("Canvas/Store/SelectScreen/SelectMain");
  EXPECT_FALSE(engine::GameObject::Find("Canvas/Store/SelectScreen"));
  EXPECT_EQ(StoreWeapons::money(), 50);
  EXPECT_EQ(SavedInt("corridorsStore.shotgun"), 1);
  EXPECT_EQ(SavedInt("corridorsStore.money"), 50);
  EXPECT_EQ(StoreWeapons::mainWeapon, "shotgun") << "published when the pop-up closes";
  EXPECT_EQ(Item("shotgun")->background.Get()->color, Item("shotgun")->colorSelected);

  Select("shotgun", "SelectMain");
  EXPECT_EQ(StoreWeapons::money(), 50) << "an owned weapon is not paid again";
}

TEST_F(StoreSelectTest, TooLittleMoneyBuysNothingAndGreysTheItem) {
  OpenStore(100);
  Select("sniper", "SelectMain");
  EXPECT_EQ(StoreWeapons::money(), 100);
  // The default 0 lets a missing key pass as well as a stored 0.
  EXPECT_EQ(SavedInt("corridorsStore.sniper", 0), 0);
  EXPECT_EQ(StoreWeapons::mainWeapon, "pistol") << "the selection stays";
  EXPECT_EQ(Item("sniper")->background.Get()->color, Item("sniper")->colorNotBought)
      << "closing the pop-up repaints the unselected items";
  EXPECT_EQ(store_->blinkingText(), store_->moneyDisplay.Get());
}

TEST_F(StoreSelectTest, TakingTheBackupWeaponAsMainSwapsTheTwo) {
  // Exactly the shotgun's price, so a balance that drops to zero is covered too.
  OpenStore(150);
  Select("shotgun", "SelectBackup");
  EXPECT_EQ(StoreWeapons::mainWeapon, "pistol");
  EXPECT_EQ(StoreWeapons::backupWeapon, "shotgun");
  Select("shotgun", "SelectMain");
  EXPECT_EQ(StoreWeapons::mainWeapon, "shotgun");
  EXPECT_EQ(StoreWeapons::backupWeapon, "pistol");
  Select("pistol", "SelectMain");
  EXPECT_EQ(StoreWeapons::mainWeapon, "pistol");
  EXPECT_EQ(StoreWeapons::backupWeapon, "shotgun");
}

TEST_F(StoreSelectTest, TheMoneyTextBlinksAndASecondPaymentRestoresTheFirstText) {
  OpenStore(500);
  engine::Text* display = store_->moneyDisplay.Get();
  engine::Text* other = startMoney_;
  ASSERT_TRUE(store_->Buy(100, other));
  EXPECT_EQ(other->text, "-100");
  ASSERT_TRUE(store_->Buy("shotgun", 150));
  // 500 - 100 - 150 = 250: the text jumps to the current balance, not to the 400 left after its
  // own payment.
  EXPECT_EQ(other->text, "金币:250") << "the earlier blink is ended with the balance";
  EXPECT_TRUE(other->enabled());
  EXPECT_EQ(display->text, "-150");
  int hidden = 0;
  // 40 frames of 0.05 s make 2 s, enough for the blink to end; hidden counts the frames with the
  // text switched off.
  for (int i = 0; i < 40; ++i) {
    eng_->Frame(0.05);
    hidden += !display->enabled();
  }
  EXPECT_GT(hidden, 0) << "it blinked";
  EXPECT_TRUE(display->enabled());
  EXPECT_EQ(display->text, "金币:250");
  EXPECT_EQ(store_->blinkingText(), nullptr);
  // With 250 left, 1000 is refused and the balance stays, here with no text given to blink.
  EXPECT_FALSE(store_->Buy(1000, nullptr));
  EXPECT_EQ(StoreWeapons::money(), 250);
}

}  // namespace
}  // namespace game
