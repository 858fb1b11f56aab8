// TrainingManager: the settings screen's defaults, icon row and kept settings; the fight's spawner,
// god mode and owned weapons from them; the weapon menu's freeze (and none over a pause); the play
// time on real time that stands still while frozen, and the results written when the fight ends.
#include <gtest/gtest.h>

#include <cmath>

#include "encounters/manager_zombies.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_factory.h"
#include "player/player.h"
#include "run/game_result.h"
#include "run/run_test_support.h"
#include "run/training_manager.h"
#include "save/player_prefs_file.h"
#include "store/store_weapons.h"
#include "store/weapon_of_store.h"

using game::TrainingManager;

namespace {

namespace ui = engine::ui;

class TrainingTest : public ::testing::Test {
 protected:
  TrainingTest() {
    TrainingManager::ResetStatics();
    game::GameResult::ResetAll();
    game::Player::ResetStatics();
    game::ManagerZombies::ResetStatics();
    game::PlayerPrefsFile::ResetStatics();
    eng_ = std::make_unique<engine::Engine>();
    eng_->GetModule<engine::AudioModule>();
  }
  ~TrainingTest() override {
    eng_.reset();
    engine::Time::SetTimeScale(1);
    game::GameResult::ResetAll();
    game::Player::ResetStatics();
  }

  struct Screen {
    TrainingManager* manager;
    engine::Slider *limit, *period;
    engine::Toggle* god;
    engine::GameObject* root;
  };
  // The settings screen: limit 1..7, period 0..5, the toggle and the icon.
  Screen BuildScreen() {
    // As a scene build: the components wake once everything is in place.
    eng_->BeginBatch();
    engine::Canvas* canvas = ui::CreateCanvas("Canvas");
    engine::Transform* root = canvas->transform();
    Screen s{};
    s.root = canvas->gameObject();
    s.limit = ui::CreateSlider("Limit", root);
    s.limit->SetRange(1, 7);
    s.period = ui::CreateSlider("Period", root);
    s.period->SetRange(0, 5);
    s.god = ui::CreateToggle("God", root, "God");
    engine::Image* icon = ui::CreateImage("Icon", root, {64, 100}, {0.5f, 1, 0.5f, 1});
    icon->rectTransform()->anchoredPosition = {10, -90};
    s.manager = canvas->gameObject()->AddComponent<TrainingManager>();
    s.manager->limitOnStage = s.limit;
    s.manager->periodAdd = s.period;
    s.manager->godMode = s.god;
    s.manager->zombieIcon = icon;
    eng_->EndBatch();
    eng_->Frame(0.02);
    return s;
  }
  int Shown(const TrainingManager& m) {
    int n = 0;
    for (const auto& ref : m.icons())
      if (ref.Get() && ref.Get()->gameObject()->activeSelf()) ++n;
    return n;
  }
  // Leaves the settings screen the way a scene change does.
  void Leave(engine::GameObject* root) {
    engine::Destroy(root);
    eng_->Frame(0.02);
  }

  game::testing::TempDataDir data_;
  std::unique_ptr<engine::Engine> eng_;
};

TEST_F(TrainingTest, WithoutSavedSettingsTheSlidersStartAtTheirLowestAndOneIconShows) {
  Screen s = BuildScreen();
  EXPECT_EQ(s.limit->value(), 1);
  EXPECT_EQ(s.period->value(), 0);
  EXPECT_FALSE(s.god->isOn());
  // One icon per whole step of the limit slider, copies named after it and darker towards the start.
  ASSERT_EQ(s.manager->icons().size(), 7u);
  EXPECT_EQ(s.manager->icons()[3].Get()->objectName(), "Icon3");
  const engine::Color c1 = s.manager->icons()[1].Get()->color;
  EXPECT_NEAR(c1.r, 0.25f + (0.5f - 0.25f) / 7, 1e-4);
  EXPECT_NEAR(c1.g, 1.0f / 7, 1e-4);
  EXPECT_EQ(Shown(*s.manager), 1);
  // The icon itself is drawn in front of its copies.
  EXPECT_EQ(s.manager->icons()[0].Get()->transform()->GetSiblingIndex(), s.root->transform()->childCount() - 1);
}

TEST_F(TrainingTest, TheLimitShowsWholeIconsAndALongerPeriodSpreadsTheRow) {
  Screen s = BuildScreen();
  s.limit->SetValue(3.7f);
  EXPECT_EQ(Shown(*s.manager), 3);
  auto at = [&](int i) { return s.manager->icons()[i].Get()->rectTransform()->anchoredPosition; };
  s.period->SetValue(5);
  // Fully spread: odd icons to the left, even to the right, by ceil(i / 2) x 160, 0..4 lower.
  EXPECT_FLOAT_EQ(at(1).x, 10 - 160);
  EXPECT_FLOAT_EQ(at(2).x, 10 + 160);
  EXPECT_FLOAT_EQ(at(3).x, 10 - 320);
  for (int i = 1; i < 7; ++i) {
    EXPECT_LE(at(i).y, -90) << i;
    EXPECT_GE(at(i).y, -94) << i;
    EXPECT_EQ(at(i).y, std::floor(at(i).y)) << i;
  }
  EXPECT_FLOAT_EQ(at(0).x, 10);
  s.period->SetValue(0);
  // At period 0 the row is a tenth of the way out.
  EXPECT_NEAR(at(2).x, 10 + 16, 1e-3);
}

TEST_F(TrainingTest, LeavingTheScreenKeepsTheSettingsForTheNextVisitAndTheFight) {
  Screen s = BuildScreen();
  s.limit->SetValue(3.7f);
  s.period->SetValue(2.5f);
  s.god->SetIsOn(true);
  Leave(s.root);
  EXPECT_EQ(TrainingManager::settings.limitOnStage, 3);
  EXPECT_FLOAT_EQ(TrainingManager::settings.periodAdd, 2.5f);
  EXPECT_TRUE(TrainingManager::settings.godMode);
  EXPECT_EQ(game::PlayerPrefsFile::GetInt(TrainingManager::kKeyLimitOnStage), 3);
  EXPECT_TRUE(game::PlayerPrefsFile::GetBool(TrainingManager::kKeyGodMode));

  // A new process reads them back from the save store.
  TrainingManager::ResetStatics();
  Screen again = BuildScreen();
  EXPECT_EQ(again.limit->value(), 3);
  EXPECT_FLOAT_EQ(again.period->value(), 2.5f);
  EXPECT_TRUE(again.god->isOn());
  EXPECT_EQ(Shown(*again.manager), 3);
}

class TrainingFightTest : public TrainingTest {
 protected:
  // The fight: a spawner that never spawns by itself and a store of two weapons with its buttons.
  TrainingManager* BuildFight() {
    eng_->BeginBatch();
    engine::Canvas* canvas = ui::CreateCanvas("Canvas");
    engine::Image* panel = ui::CreateImage("Store", canvas->transform(), {400, 300});
    auto* store = panel->gameObject()->AddComponent<game::StoreWeapons>();
    store->idStore = "trainingTest.";
    engine::RectTransform* list = ui::CreateRect("Weapons", panel->transform(), {300, 200});
    store->container = list->gameObject();
    for (const char* id : {"rifle", "rocket"}) {
      auto* w = ui::CreateImage(id, list->transform(), {50, 50})->gameObject()->AddComponent<game::WeaponOfStore>();
      w->id = id;
      w->cost = 500;
    }
    show_ = ui::CreateButton("Show", canvas->transform(), "Show");
    close_ = ui::CreateButton("Close", panel->transform(), "Close");
    store->buttonShow = show_;
    store->buttonClose = close_;
    store_ = store;
    spawner_ = engine::GameObject::Create("Stream")->AddComponent<game::ManagerZombies>();
    spawner_->total = 0;
    auto* m = engine::GameObject::Create("Training")->AddComponent<TrainingManager>();
    m->manager = spawner_;
    m->sceneGameOver = "Menu";
    eng_->EndBatch();
    eng_->Frame(0.02);
    return m;
  }
  engine::Button *show_ = nullptr, *close_ = nullptr;
  game::StoreWeapons* store_ = nullptr;
  game::ManagerZombies* spawner_ = nullptr;
};

TEST_F(TrainingFightTest, TheFightTakesTheSettingsAndOwnsEveryWeapon) {
  TrainingManager::settings = {0.7f, 3, true};
  BuildFight();
  EXPECT_EQ(spawner_->limitOnStage, 3);
  EXPECT_FLOAT_EQ(spawner_->periodAdd, 0.7f);
  EXPECT_TRUE(game::Player::godMode);
  for (game::WeaponOfStore* w : store_->Weapons()) EXPECT_TRUE(w->isBuyed) << w->id;
  // Owned for the fight only: nothing is written to the save.
  EXPECT_FALSE(game::PlayerPrefsFile::HasKey("trainingTest.rifle"));
}

TEST_F(TrainingFightTest, TheWeaponMenuFreezesTheGameAndClosingItRestoresTheScaleAndAudio) {
  TrainingManager* m = BuildFight();
  engine::Time::SetTimeScale(0.5f);
  engine::AudioListener::set_pause(false);
  show_->onClick.Invoke();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(engine::AudioListener::pause());
  m->OnShowWeaponMenu();  // a second opening notes nothing new
  close_->onClick.Invoke();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_FALSE(m->frozen());
}

TEST_F(TrainingFightTest, OpenedOverAPauseTheMenuChangesNothingAndClosingLeavesThePause) {
  TrainingManager* m = BuildFight();
  engine::Time::SetTimeScale(0);
  engine::AudioListener::set_pause(true);
  m->OnShowWeaponMenu();
  EXPECT_FALSE(m->frozen());
  m->OnCloseWeaponMenu();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(engine::AudioListener::pause());
}

TEST_F(TrainingFightTest, ThePlayTimeCountsRealSecondsOnlyWhileTheGameRunsAndIsWrittenAtTheEnd) {
  TrainingManager* m = BuildFight();
  const double before = m->playTime();
  for (int i = 0; i < 50; ++i) eng_->Frame(0.1);
  EXPECT_NEAR(m->playTime() - before, 5.0, 1e-3);
  show_->onClick.Invoke();  // frozen: the clock stands
  for (int i = 0; i < 100; ++i) eng_->Frame(0.1);
  EXPECT_NEAR(m->playTime() - before, 5.0, 1e-3);
  close_->onClick.Invoke();
  engine::Time::SetTimeScale(0.25f);  // slow motion still runs on real seconds
  for (int i = 0; i < 600; ++i) eng_->Frame(0.1);
  EXPECT_NEAR(m->playTime() - before, 65.0, 1e-2);
  game::ManagerZombies::kills = 12;
  engine::Destroy(m->gameObject());
  eng_->Frame(0.02);
  ASSERT_NE(game::GameResult::Find("timeTraining"), nullptr);
  EXPECT_EQ(game::GameResult::Find("timeTraining")->value, game::GameResult::FullTime(65));
  EXPECT_EQ(game::GameResult::Find("kills")->value, "12");
  EXPECT_EQ(game::GameResult::Find("scoresTraining")->value, "0");
}

}  // namespace
