// RepairBarricade: a repair is paid at the cash desk and raises the carried health up to full,
// stored under the mode's key and taken by a standing wall at once; at full health a press takes no
// money and blinks the bar three times; with too little money nothing changes. The bar's hue runs
// from colorMin to colorMax.
#include "run/barricade_desk/desk_fixture.h"

#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "run/repair_barricade.h"
#include "zombies/zombie_barricade.h"

namespace game {
namespace {

class RepairBarricadeTest : public testing::DeskTest {
 protected:
  RepairBarricade* Panel(int money) {
    store = Desk(money);
    engine::GameObject* go = panel = engine::GameObject::Create("RepairPanel");
    go->SetActive(false);
    auto* r = go->AddComponent<RepairBarricade>();
    r->gameMode = "barricade";
    r->storeWeapon = store;
    r->addHelath = add = Button("Add");
    r->buttonShow = show = Button("Show");
    r->healthIndicator = bar = engine::ui::CreateImage("Bar", nullptr, {300, 20});
    r->healthBarricade = health = Text("Health");
    r->money = Text("Money");
    r->cost = 40;
    r->sizeRecoveryHelath = 20;
    go->SetActive(true);
    Frames(1);
    return r;
  }
  StoreWeapons* store = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Button *add = nullptr, *show = nullptr;
  engine::Image* bar = nullptr;
  engine::Text* health = nullptr;
};

TEST_F(RepairBarricadeTest, ARepairIsPaidAndFillsUpToFullThenAPressBlinksTheBarAndCostsNothing) {
  ZombieBarricade::currentHealth = 95;
  Panel(100);
  EXPECT_FALSE(panel->activeSelf()) << "closed until shown";
  show->Press();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(health->text, "95");
  add->Press();
  EXPECT_FLOAT_EQ(ZombieBarricade::currentHealth, 100);
  EXPECT_FLOAT_EQ(PlayerPrefsFile::GetFloat("barricade_barricadeHealth", -1), 100);
  EXPECT_EQ(StoreWeapons::money(), 60);
  EXPECT_EQ(health->text, "100");
  add->Press();
  EXPECT_EQ(StoreWeapons::money(), 60) << "a full wall takes no money";
  // Hidden, shown, hidden at 0.15 s steps, then shown for good.
  std::vector<bool> seen;
  for (int i = 0; i < 12; ++i) {
    seen.push_back(bar->gameObject()->activeSelf());
    Frames(1);
  }
  EXPECT_FALSE(seen.front());
  EXPECT_NE(std::find(seen.begin(), seen.end(), true), seen.end());
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_TRUE(health->gameObject()->activeSelf());
}

TEST_F(RepairBarricadeTest, TooLittleMoneyChangesNothingAndANewWallIsNotLoweredByARepair) {
  ZombieBarricade::currentHealth = 50;
  Panel(30);
  add->Press();
  EXPECT_FLOAT_EQ(ZombieBarricade::currentHealth, 50);
  EXPECT_EQ(StoreWeapons::money(), 30);
  EXPECT_FALSE(PlayerPrefsFile::HasKey("barricade_barricadeHealth"));

  // No wall and no save set the health yet: it is a new wall's, full; a press only blinks.
  ZombieBarricade::currentHealth = -1;
  StoreWeapons::set_money(100);
  add->Press();
  EXPECT_FLOAT_EQ(ZombieBarricade::currentHealth, -1);
  EXPECT_EQ(StoreWeapons::money(), 100);
}

TEST_F(RepairBarricadeTest, TheStandingWallTakesARepairPaidDuringTheFight) {
  engine::GameObject* w = engine::GameObject::Create("Wall");
  auto* wall = w->AddComponent<ZombieBarricade>();
  wall->angleBreak = 20;
  Frames(1);
  wall->OnStrikeZombie(50);
  Panel(100);
  add->Press();
  EXPECT_FLOAT_EQ(wall->health, 70);
  EXPECT_FLOAT_EQ(w->transform()->localEulerZ(), 6);
  wall->OnStrikeZombie(1);
  EXPECT_FLOAT_EQ(ZombieBarricade::currentHealth, 69) << "the repair is not lost at the next strike";
}

TEST(RepairBarricadeHue, TheBarsHueRunsFromTheLowColourToTheHighOne) {
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  const engine::Color half = LerpHue(red, green, 0.5f);  // hue 60°: yellow
  EXPECT_NEAR(half.r, 1, 1e-4f);
  EXPECT_NEAR(half.g, 1, 1e-4f);
  EXPECT_NEAR(half.b, 0, 1e-4f);
  const engine::Color full = LerpHue(red, green, 1);
  EXPECT_NEAR(full.r, 0, 1e-4f);
  EXPECT_NEAR(full.g, 1, 1e-4f);
}

}  // namespace
}  // namespace game
