// MinefiledScreen: a mine bought with enough money adds one to its count and its saved key; with
// too little nothing changes; choosing a mine the player owns none of opens the mine store; a laid
// mine is taken from the chosen kind; an unknown button id is reported and reads as the first.
#include "run/barricade_desk/desk_fixture.h"

#include "encounters/minefiled_screen.h"

namespace game {
namespace {

class MinefiledScreenTest : public testing::DeskTest {
 protected:
  MinefiledScreen* Screen(int money) {
    StoreWeapons* store = Desk(money);
    engine::GameObject* go = engine::GameObject::Create("Mines");
    screen = go->AddComponent<MinefiledScreen>();
    screen->gameMode = "barricade";
    screen->storeWeapon = store;
    screen->windowStore = window = engine::GameObject::Create("MineStore");
    screen->moneyStore = Text("Money");
    for (const char* id : {"small", "heavy"}) {
      MineOnScreen m;
      m.id = id;
      m.buttonSelect = Button((std::string("Mine ") + id).c_str());
      m.textAmount = Text("Count");
      screen->mines.push_back(m);
      MineOfStore s;
      s.id = id;
      s.buttonBuy = Button((std::string("Buy ") + id).c_str());
      s.textAmount = Text("Count");
      s.cost = id[0] == 's' ? 30 : 70;
      screen->minesStore.push_back(s);
    }
    Frames(1);
    return screen;
  }
  engine::Button* Find(const std::string& name) {
    return engine::GameObject::Find(name)->GetComponent<engine::Button>();
  }
  MinefiledScreen* screen = nullptr;
  engine::GameObject* window = nullptr;
};

TEST_F(MinefiledScreenTest, BuyingWithEnoughMoneyAddsOneAndTooLittleChangesNothing) {
  Screen(80);
  EXPECT_FALSE(window->activeSelf());
  Find("Buy heavy")->Press();
  EXPECT_EQ(PlayerPrefsFile::GetInt("barricade.mine.heavy", -1), 1);
  EXPECT_EQ(StoreWeapons::money(), 10);
  EXPECT_EQ(screen->mines[1].textAmount->text, "1");
  Find("Buy small")->Press();  // 30 is more than the 10 left
  EXPECT_FALSE(PlayerPrefsFile::HasKey("barricade.mine.small"));
  EXPECT_EQ(StoreWeapons::money(), 10);
  EXPECT_EQ(screen->mines[0].textAmount->text, "0");
}

TEST_F(MinefiledScreenTest, ChoosingAnUnownedMineOpensTheStoreAndLayingTakesTheChosenKind) {
  PlayerPrefsFile::SetInt("barricade.mine.small", 2);
  PlayerPrefsFile::SetInt("barricade.mine.heavy", 1);
  Screen(0);
  EXPECT_EQ(screen->TakeMine(), "small") << "the first kind owned when none is chosen";
  Find("Mine heavy")->Press();
  EXPECT_FALSE(window->activeSelf());
  EXPECT_EQ(screen->TakeMine(), "heavy");
  EXPECT_EQ(PlayerPrefsFile::GetInt("barricade.mine.heavy", -1), 0);
  EXPECT_EQ(screen->TakeMine(), "small") << "the chosen kind is used up";
  EXPECT_EQ(screen->TakeMine(), "");
  Find("Mine heavy")->Press();
  EXPECT_TRUE(window->activeSelf()) << "none owned: the store opens";
  EXPECT_EQ(screen->GetMineByID(-12345), 0);
  EXPECT_EQ(screen->GetMineByID(Find("Mine heavy")->gameObject()->GetInstanceID()), 1);
}

}  // namespace
}  // namespace game
