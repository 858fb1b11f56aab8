// The rewarded offers inside the zombie mode: the extra health point at a level's start and the
// double money at its end, paid through the desktop host stand-in (whose answer comes frames later
// through the main-thread queue), nothing paid for a declined or unanswered video, the store's coin
// and weapon offers, and the zombie main menu in either language with no text of the other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.h"
#include "content/zombies/barricade_scene.h"
#include "content/zombies/crowd_scenes.h"
#include "content/zombies/fight_scene.h"
#include "content/zombies/level_offers.h"
#include "content/zombies/menu_scenes.h"
#include "content/zombies/range_scene.h"
#include "content/zombies/score_scenes.h"
#include "content/zombies/training_scenes.h"
#include "content/zombies/waves_scene.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/host/host_sdk.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "player/player.h"
#include "run/game_result.h"
#include "run/select_weapons.h"
#include "save/player_prefs_file.h"
#include "shell/constant.h"
#include "shell/localization.h"
#include "shell/stand_in_host.h"
#include "store/store_weapons.h"
#include "store/weapon_element_list.h"
#include "store/weapon_of_store.h"

namespace game::content {
namespace {

// A host whose videos never finish: it is asked, and never reports back.
class SilentHost : public engine::HostSdk {
 public:
  bool IsAvailable() const override { return true; }
  void Call(std::string_view, const std::vector<engine::HostArg>&) override {}
  bool CallBool(std::string_view method) override { return method == "getReward"; }
  int CallInt(std::string_view) override { return 0; }
  std::string CallString(std::string_view) override { return "none"; }
};

class LevelOffersTest : public ::testing::Test {
 protected:
  // A level's HUD with a bare player and its offers; `silent` puts in a host that never answers.
  void Level(bool silent = false, LevelOfferSet set = {}) {
    engine::SceneManager::Register("OffersLevel", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("OffersLevel");
    eng_.ApplyPendingSceneLoad();
    if (silent)
      engine::Host::Install(std::make_unique<SilentHost>());
    else
      StandInHost::InstallIfDesktop();
    engine::Canvas* canvas = engine::ui::CreateCanvas("Canvas");
    player_ = engine::GameObject::Create("Player")->AddComponent<Player>();
    player_->textMoney = engine::ui::CreateText("Money", canvas->transform(), "");
    offers_ = BuildLevelOffers(canvas->transform(), player_, set, [this] { return won_; });
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng_.Frame(0.02);
  }
  static engine::GameObject* Find(const char* path) { return engine::GameObject::Find(path); }
  static bool Shown(const char* path) {
    engine::GameObject* go = Find(path);
    return go && go->activeInHierarchy();
  }
  static void Press(const char* path) {
    engine::GameObject* go = Find(path);
    ASSERT_TRUE(go) << path;
    go->GetComponent<engine::Button>()->Press();
  }

  engine::Engine eng_;
  Player* player_ = nullptr;
  LevelOffers* offers_ = nullptr;
  bool won_ = false;
};

TEST_F(LevelOffersTest, DoubleMoneyAtTheEndPaysOnlyWhenTheHostsLateAnswerArrives) {
  Level();
  EXPECT_FALSE(Shown("Canvas/EndOffers")) << "no end offer while the level is being fought";
  player_->moneyHits = 40;
  won_ = true;
  Frames(1);
  ASSERT_TRUE(Shown("Canvas/EndOffers/OfferMoney"));
  EXPECT_FALSE(Shown("Canvas/StartOffers")) << "a won level offers no more start offers";

  Press("Canvas/EndOffers/OfferMoney");
  EXPECT_TRUE(Shown("Canvas/Tips"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pop-up stops the game clock";
  engine::LogCapture log;
  Press("Canvas/Tips/Panel/Yes");
  Frames(StandInHost::kVideoFrames / 2);
  EXPECT_EQ(player_->moneyHits, 40) << "nothing before the host reports the video watched";
  EXPECT_FALSE(player_->IsDoubleMoney);
  Frames(StandInHost::kVideoFrames);
  EXPECT_EQ(player_->moneyHits, 80) << "the level's pay so far doubled";
  EXPECT_TRUE(player_->IsDoubleMoney);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown("Canvas/Tips"));
  EXPECT_FALSE(Shown("Canvas/EndOffers/OfferMoney")) << "a paid offer leaves the level";
  EXPECT_EQ(player_->textMoney->text, "金币:80");
  EXPECT_TRUE(log.Contains("host (stand-in): toast 获得双倍报酬奖励成功！"));

  // Hits after the reward pay double too: a head hit pays 10, here 20.
  engine::GameObject* head = engine::GameObject::Create("Голова");
  player_->AddScoresHits(head, 1, 100, 1);
  EXPECT_EQ(player_->moneyHits, 100);
}

TEST_F(LevelOffersTest, DoubleScoreAtTheEndDoublesTheScoreSoFarAndLeavesTheMoneyOffer) {
  Level(false, {.doubleMoney = true, .doubleScore = true});
  player_->set_scores(25);
  player_->moneyHits = 40;
  won_ = true;
  Frames(1);
  ASSERT_TRUE(Shown("Canvas/EndOffers/OfferScore"));
  Press("Canvas/EndOffers/OfferScore");
  Press("Canvas/Tips/Panel/Yes");
  Frames(StandInHost::kVideoFrames + 1);
  EXPECT_FLOAT_EQ(player_->scores(), 50);
  EXPECT_TRUE(player_->IsDoubleScores);
  EXPECT_EQ(player_->moneyHits, 40) << "the other offer pays only when taken";
  EXPECT_FALSE(Shown("Canvas/EndOffers/OfferScore"));
  EXPECT_TRUE(Shown("Canvas/EndOffers/OfferMoney"));
  // A body hit scores 2.5, here 5.
  engine::GameObject* body = engine::GameObject::Create("Тело");
  player_->AddScoresHits(body, 1, 100, 1);
  EXPECT_FLOAT_EQ(player_->scores(), 55);
}

struct HealthCase {
  const char* name;
  int health;
  float speedHealth;  // a regeneration in progress
  int expected;       // health a frame after the reward
};

TEST_F(LevelOffersTest, ExtraHealthAtTheStartAddsOnePointAlsoAtFullHealthAndWhileRegenerating) {
  const HealthCase cases[] = {
      {"full health", 6, 0, 7},
      {"regenerating from 3", 3, 3.1f, 4},
  };
  for (const HealthCase& c : cases) {
    SCOPED_TRACE(c.name);
    Level();
    ASSERT_TRUE(Shown("Canvas/StartOffers/OfferHealth"));
    player_->health = c.health;
    player_->speedHealth = c.speedHealth;
    player_->recoveryHealth = c.speedHealth != 0 ? 6 : 0;
    Press("Canvas/StartOffers/OfferHealth");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Press("Canvas/Tips/Panel/Yes");
    Frames(StandInHost::kVideoFrames + 1);
    EXPECT_EQ(player_->health, c.expected);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("Canvas/StartOffers/OfferHealth"));
  }
}

TEST_F(LevelOffersTest, TheStartWindowClosesAfterItsSecondsButWaitsWhileAnOfferIsOpen) {
  Level();
  Press("Canvas/StartOffers/OfferHealth");
  Frames(static_cast<int>(LevelOffers::kStartSeconds / 0.02f) + 10);
  EXPECT_TRUE(Shown("Canvas/StartOffers")) << "the clock stands while the pop-up is open";
  Press("Canvas/Tips/Panel/No");
  Frames(static_cast<int>(LevelOffers::kStartSeconds / 0.02f) + 10);
  EXPECT_FALSE(Shown("Canvas/StartOffers"));
}

TEST_F(LevelOffersTest, ADeclinedOrNeverAnsweredVideoPaysNothing) {
  // Declined: the pop-up closes, the clock runs, the player is as before.
  Level();
  player_->health = 5;
  Press("Canvas/StartOffers/OfferHealth");
  Press("Canvas/Tips/Panel/No");
  Frames(StandInHost::kVideoFrames * 2);
  EXPECT_EQ(player_->health, 5);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown("Canvas/Tips"));
  EXPECT_TRUE(Shown("Canvas/StartOffers/OfferHealth")) << "a declined offer can still be taken";

  // A video that never pays out leaves the pop-up open and the clock stopped until declined.
  Level(true);
  player_->moneyHits = 30;
  won_ = true;
  Frames(1);
  Press("Canvas/EndOffers/OfferMoney");
  Press("Canvas/Tips/Panel/Yes");
  Frames(StandInHost::kVideoFrames * 3);
  EXPECT_EQ(player_->moneyHits, 30);
  EXPECT_FALSE(player_->IsDoubleMoney);
  EXPECT_TRUE(Shown("Canvas/Tips"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Press("Canvas/Tips/Panel/No");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(player_->moneyHits, 30);
}

TEST_F(LevelOffersTest, LeavingTheLevelWithAnOfferOpenDoesNotFreezeTheNextScene) {
  Level(true);
  Press("Canvas/StartOffers/OfferHealth");
  Press("Canvas/Tips/Panel/Yes");
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  Level();  // a door used meanwhile: the next scene loads
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The zombie main menu, its store and the mode start screen, built in each language.
class ZombieMenuTest : public ::testing::Test {
 protected:
  ZombieMenuTest() {
    RegisterAllScenes();
    StandInHost::InstallIfDesktop();
  }
  void Load(const char* scene) {
    engine::SceneManager::LoadScene(scene);
    eng_.ApplyPendingSceneLoad();
    for (int i = 0; i < 3; ++i) eng_.Frame(0.02);
  }
  static void Press(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    ASSERT_TRUE(go) << path;
    go->GetComponent<engine::Button>()->Press();
  }
  engine::Engine eng_;
};

bool HasCyrillic(const std::string& s) {
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) == 0xD0 || static_cast<unsigned char>(s[i]) == 0xD1) return true;
  return false;
}
// The score server's messages keep to the phone's language, whatever the player chose.
bool FollowsThePhonesLanguage(const std::string& s) {
  for (const char* fixed : {"Загрузка...", "Ошибка. Сервер не доступен", "Проверьте подключение к интернету"})
    if (s.find(fixed) != std::string::npos) return true;
  return false;
}
bool HasCjk(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0xE3 && c <= 0xEF) return true;
  return false;
}

// Clicks the first tile of the level's weapon chooser: its pop-up then shows the weapon's name and
// properties, written at run time.
void PickAChooserWeapon() {
  const std::vector<WeaponElementList*> tiles = engine::FindObjectsOfType<WeaponElementList>(true);
  ASSERT_FALSE(tiles.empty());
  engine::PointerEventData click;
  tiles.front()->OnPointerClick(click);
  const SelectWeapons* chooser = engine::FindObjectOfType<SelectWeapons>(true);
  ASSERT_TRUE(chooser && chooser->textPropertiesWpn);
  EXPECT_NE(chooser->textPropertiesWpn->text, "") << "the pick fills the pop-up";
}
void OpenTheRepairPanel() {
  engine::GameObject* open = engine::GameObject::Find("BarricadeCanvas/Repair");
  ASSERT_TRUE(open);
  open->GetComponent<engine::Button>()->Press();
}

// The zombie mode's menus, and its levels with their HUDs, pause menus, choosers and panels; `then`
// opens what a level fills in only when it is shown.
struct ReadScene {
  const char* scene;
  void (*then)() = nullptr;
};
const ReadScene kScenesAPlayerReads[] = {
    {kZombieMainMenuScene},
    {kRunStartScene},
    {kZombieLoadingScene},
    {kConsentScene},
    {kScoreTablesScene},
    {kScoreSubmitScene},
    {"Corridor1"},
    {"Room1_1"},
    {kWavesScene, PickAChooserWeapon},
    {kCrowdScene},
    {kRescueScene},
    {kZombieStageScene},
    {kBarricadeScene, OpenTheRepairPanel},
    {kTrainingSettingsScene},
    {kTrainingScene},
    {kFightScene},
    {kRangeScene},
    {kControlsEditorScene},
};

TEST_F(ZombieMenuTest, EveryMenuTextIsInTheChosenLanguage) {
  for (const char* lang : {LocalizationManager::chinese, LocalizationManager::english}) {
    SCOPED_TRACE(lang);
    for (const ReadScene& read : kScenesAPlayerReads) {
      SCOPED_TRACE(read.scene);
      engine::Prefs::SetString("lang", lang);
      LocalizationManager::ResetStatics();
      // The result screen of a run shows its play time in the language too.
      GameResult::SetParametr("timeLives", GameResult::FullTime(125));
      // As at a start straight into the scene: the text switch is read afresh on its first use, and
      // the store's captions are those the code is written with.
      LocalizationManager::ResetStatics();
      WeaponOfStore::ResetStatics();
      Load(read.scene);
      if (read.then) {
        read.then();
        eng_.Frame(0.02);
      }
      std::vector<engine::Text*> texts;
      for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>(true))
        c->gameObject()->GetComponentsInChildren(texts, true);
      ASSERT_FALSE(texts.empty());
      for (const engine::Text* t : texts) {
        if (FollowsThePhonesLanguage(t->text)) continue;
        EXPECT_FALSE(HasCyrillic(t->text)) << t->gameObject()->name() << ": " << t->text;
        if (std::string(lang) == LocalizationManager::english) {
          EXPECT_FALSE(HasCjk(t->text)) << t->gameObject()->name() << ": " << t->text;
        }
      }
    }
  }
}

TEST_F(ZombieMenuTest, TheStoresCoinAndWeaponOffersPayAfterTheVideo) {
  Load(kZombieMainMenuScene);
  Press("Canvas/MainScreen/StoreButton");
  engine::GameObject* storeGo = engine::GameObject::Find("Canvas/Store");
  ASSERT_TRUE(storeGo) << "the store opens";
  StoreWeapons* store = storeGo->GetComponent<StoreWeapons>();
  const int before = StoreWeapons::money();
  Press("Canvas/Store/OfferCoins");
  Press("Canvas/Tips/Panel/Yes");
  EXPECT_EQ(StoreWeapons::money(), before) << "nothing before the video";
  for (int i = 0; i <= StandInHost::kVideoFrames; ++i) eng_.Frame(0.02);
  EXPECT_EQ(StoreWeapons::money(), before + 100);
  EXPECT_EQ(store->moneyDisplay->text, StoreWeapons::MoneyText(before + 100));

  // The dearest weapon of the table, owned for free.
  Press("Canvas/Store/OfferWeapon1");
  Press("Canvas/Tips/Panel/Yes");
  for (int i = 0; i <= StandInHost::kVideoFrames; ++i) eng_.Frame(0.02);
  EXPECT_TRUE(store->IsBuyed("rpg"));
  EXPECT_EQ(StoreWeapons::money(), before + 100) << "a weapon given away costs nothing";
}

}  // namespace
}  // namespace game::content

namespace game::content {
namespace {

// The house's rooms and the wave walk carry their offers: the extra point at the start, double
// money once won, and in the wave walk (which books the hits' score) double score as well.
TEST_F(ZombieMenuTest, TheLevelsCarryTheirOffers) {
  auto shown = [](const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy();
  };
  Load("Room1_1");
  EXPECT_TRUE(shown("Canvas/StartOffers/OfferHealth"));
  EXPECT_FALSE(shown("Canvas/EndOffers")) << "not before the room is clear";
  Load("Waves");
  EXPECT_TRUE(shown("Canvas/StartOffers/OfferHealth"));
  LevelOffers* offers = engine::FindObjectOfType<LevelOffers>();
  ASSERT_TRUE(offers && offers->endOffers);
  std::vector<std::string> ends;
  for (const engine::Button* b : offers->endOffers->GetComponentsInChildren<engine::Button>(true))
    ends.push_back(b->gameObject()->name());
  EXPECT_EQ(ends, (std::vector<std::string>{"OfferMoney", "OfferScore"}));
}

}  // namespace
}  // namespace game::content
