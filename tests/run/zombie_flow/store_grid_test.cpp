// The weapon store's tabbed grid over the whole weapon table, from the corridor start screen and
// straight from the zombie main menu: every weapon once under its category's tab, with its price
// and picture; a purchase paid once; an unaffordable weapon left unbought.
#include <map>
#include <set>

#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "player/weapon_table.h"
#include "run/zombie_flow/flow_fixture.h"
#include "store/store_tabs.h"
#include "store/weapon_of_store.h"

namespace game {
namespace {

using testing::FlowTest;

// Opens the store with a chosen balance and compares its tiles, prices and purchases with the
// loaded weapon table, so the expectations follow the data. The balance is written before the
// scene loads, then a button opens the store inside that scene. Purchases go the player's way:
// tab, tile, then the button that takes the weapon as main.
class StoreGridTest : public FlowTest {
 protected:
  // Returns null if the store did not open, so callers assert on the result before using it.
  StoreWeapons* Open(const char* scene, const char* button, int money) {
    PlayerPrefsFile::SetInt("corridorsStore.money", money);
    Load(scene);
    for (int i = 0; i < 10; ++i) eng_->Frame(0.05);  // the main menu's fade-in takes the taps until it ends
    Press(button);
    engine::GameObject* go = engine::GameObject::Find("Canvas/Store");
    return go ? go->GetComponent<StoreWeapons>() : nullptr;
  }
  // Opens the category's tab first, since the tile sits on that page and only one page is active
  // at a time. The same steps buy a weapon not yet owned and merely select an owned one.
  void Take(const WeaponSpec& desc) {
    Press("Canvas/Store/Tab " + desc.category);
    Click("Canvas/Store/Weapons/Page " + desc.category + "/Weapon " + desc.id);
    Press("Canvas/Store/SelectScreen/SelectMain");
  }
};

TEST_F(StoreGridTest, EveryWeaponOfTheTableSitsOnceUnderItsCategoryTab) {
  const WeaponTable table = LoadWeaponTable();
  // Guards the loops below, which would pass without checking anything if the table came back
  // empty.
  ASSERT_GE(table.weapons.size(), 10u);
  for (const char* scene : {"RunStart", "SceneMainMenu"}) {
    SCOPED_TRACE(scene);
    const char* button = std::string(scene) == "RunStart" ? "Canvas/StartScreen/StoreButton" : "StoreButton";
    StoreWeapons* store = Open(scene, button, 0);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(ActiveScene(), scene) << "the store opens in place";
    std::map<std::string, int> seen;
    for (WeaponOfStore* w : store->Weapons()) ++seen[w->id];
    // Has to come before the loop, because seen[desc.id] adds an entry for a missing id. Equal
    // sizes together with a count of 1 for each table id leave no room for doubles or strangers.
    EXPECT_EQ(seen.size(), table.weapons.size());
    for (const WeaponSpec& desc : table.weapons) {
      EXPECT_EQ(seen[desc.id], 1) << desc.id;
      Press("Canvas/Store/Tab " + desc.category);
      engine::GameObject* tile =
          engine::GameObject::Find("Canvas/Store/Weapons/Page " + desc.category + "/Weapon " + desc.id);
      ASSERT_NE(tile, nullptr) << desc.id << " shows under its tab";
      WeaponOfStore* item = tile->GetComponent<WeaponOfStore>();
      EXPECT_EQ(item->cost, desc.price);
      EXPECT_NE(item->icon.Get(), nullptr) << desc.id << " has its picture";
      const std::string priceText = "Canvas/Store/Weapons/Page " + desc.category + "/Weapon " + desc.id + "/Price ";
      // Only weapons with a price have their label checked; for the free ones the cost comparison
      // above is enough.
      if (desc.price > 0) {
        EXPECT_EQ(TextAt(priceText + desc.id), "金币:" + std::to_string(desc.price));
      }
    }
    // A tab shows its own page alone.
    StoreTabs* tabs = engine::GameObject::Find("Canvas/Store/Tabs")->GetComponent<StoreTabs>();
    ASSERT_GE(tabs->tabs.size(), 2u);
    Press("Canvas/Store/Tab " + table.weapons.front().category);
    int shown = 0;
    for (const StoreTabs::Tab& t : tabs->tabs) shown += t.page.Get()->activeSelf();
    EXPECT_EQ(shown, 1);
  }
}

TEST_F(StoreGridTest, BuyingFromTheMainMenuPaysThePriceOnceAndTooDearStaysUnbought) {
  const WeaponTable table = LoadWeaponTable();
  const WeaponSpec* shotgun = table.FindWeapon("shotgun");
  const WeaponSpec* dear = table.FindWeapon("rpg");
  ASSERT_TRUE(shotgun && dear);
  // One coin short of both. With prices of 300 and 500, say, the balance is 799, and buying the
  // first leaves 499, just too little for the second.
  const int money = shotgun->price + dear->price - 1;
  StoreWeapons* store = Open("SceneMainMenu", "StoreButton", money);
  ASSERT_NE(store, nullptr);
  Take(*shotgun);
  EXPECT_EQ(StoreWeapons::money(), money - shotgun->price);
  Take(*shotgun);
  EXPECT_EQ(StoreWeapons::money(), money - shotgun->price) << "an owned weapon is not paid again";
  EXPECT_EQ(SavedInt("corridorsStore.shotgun"), 1);
  EXPECT_EQ(StoreWeapons::mainWeapon, "shotgun");

  Take(*dear);
  EXPECT_EQ(StoreWeapons::money(), money - shotgun->price);
  // Passes for a missing key as well as a stored 0; either way the weapon is not recorded as
  // owned.
  EXPECT_EQ(SavedInt("corridorsStore.rpg", 0), 0);
  EXPECT_FALSE(store->FindWeapon("rpg")->isBuyed);
  EXPECT_EQ(StoreWeapons::mainWeapon, "shotgun") << "the selection stays";
}

}  // namespace
}  // namespace game
