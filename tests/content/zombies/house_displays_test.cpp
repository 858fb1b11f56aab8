// What the house levels show beyond the fight: the furniture is scenery detail that the settings'
// detail switch leaves out, every house level has its pause button, and the wave walk has the
// weapon chooser behind its button, hidden until pressed; the endless levels (the Fight, the Range)
// are left through the same pause menu for the zombie main menu.
#include <gtest/gtest.h>

#include "content/zombies/fight_scene.h"
#include "content/zombies/house_scenes.h"
#include "content/zombies/range_scene.h"
#include "content/zombies/run_scenes.h"
#include "content/zombies/waves_scene.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/ui/button.h"
#include "player/weapon_table.h"
#include "run/render_detail.h"
#include "run/select_weapons.h"
#include "store/weapon_element_list.h"

namespace {

class HouseDisplays : public ::testing::Test {
 protected:
  HouseDisplays() {
    render.InitHeadless(320, 180);
    game::content::RegisterRunScenes();
    game::content::RegisterHouseScenes();
    game::content::RegisterWavesScene();
  }
  ~HouseDisplays() override { game::RenderDetail::ResetStatics(); }
  void Load(const char* scene) {
    engine::SceneManager::LoadScene(scene);
    eng.ApplyPendingSceneLoad();
    eng.Frame(0.02);
  }
  static bool Shown(const char* path) {
    const engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy();
  }
  engine::Engine eng;
  engine::RenderModule& render = eng.GetModule<engine::RenderModule>();
};

TEST_F(HouseDisplays, TheDetailSwitchLeavesTheRoomsFurnitureOut) {
  // The first room stands a cupboard, a chair and a painting.
  Load("Room1_1");
  EXPECT_TRUE(engine::GameObject::Find("Cupboard"));
  EXPECT_TRUE(engine::GameObject::Find("Chair"));
  EXPECT_TRUE(engine::GameObject::Find("Painting"));
  EXPECT_TRUE(Shown("Canvas/Pause"));
  EXPECT_FALSE(Shown("Canvas/PauseMenu"));
  EXPECT_FALSE(engine::GameObject::Find("Canvas/Weapons")) << "the chooser is the wave walk's";

  game::RenderDetail::DisableAll();
  Load("Room1_1");
  EXPECT_FALSE(engine::GameObject::Find("Cupboard"));
  EXPECT_FALSE(engine::GameObject::Find("Chair"));
  EXPECT_FALSE(engine::GameObject::Find("Painting"));
  EXPECT_TRUE(engine::GameObject::Find("Exit")) << "only detail goes";
}

TEST_F(HouseDisplays, TheWaveWalkHasTheWeaponChooserHiddenBehindItsButton) {
  Load(game::content::kWavesScene);
  EXPECT_TRUE(Shown("Canvas/Weapons"));
  EXPECT_TRUE(Shown("Canvas/Pause"));
  auto* chooser = engine::FindObjectOfType<game::SelectWeapons>(true);
  ASSERT_NE(chooser, nullptr);
  EXPECT_FALSE(chooser->gameObject()->activeSelf());
  EXPECT_EQ(chooser->gameObject()->GetComponentsInChildren<game::WeaponElementList>(true).size(),
            game::LoadWeaponTable().weapons.size())
      << "every weapon of the table";
}

TEST_F(HouseDisplays, TheEndlessLevelsAreLeftThroughTheirPauseMenuForTheZombieMainMenu) {
  engine::SceneManager::Register(game::content::kZombieMainMenuScene, [](engine::Scene&) {});
  game::content::RegisterFightScene();
  game::content::RegisterRangeScene();
  engine::InputModule& input = eng.GetModule<engine::InputModule>();
  for (const char* level : {game::content::kFightScene, game::content::kRangeScene}) {
    SCOPED_TRACE(level);
    Load(level);
    ASSERT_TRUE(Shown("Canvas/Pause"));
    for (int f = 0; f < 30; ++f) eng.Frame(0.1);  // past the pause's guard after the start
    input.InjectKey(engine::KeyCode::P, true);
    eng.Frame(0.1);
    input.InjectKey(engine::KeyCode::P, false);
    eng.Frame(0.1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(Shown("Canvas/PauseMenu"));
    EXPECT_FALSE(Shown("Canvas/Pause"));
    engine::GameObject::Find("Canvas/PauseMenu/ExitInMenu")->GetComponent<engine::Button>()->Press();
    eng.ApplyPendingSceneLoad();
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), game::content::kZombieMainMenuScene);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the clock runs again in the menu";
  }
}

}  // namespace
