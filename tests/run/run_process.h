// A simulated app process for the run tests: every process-wide static the run touches starts at
// its first value, a fresh engine has the run scenes registered, and Restart() ends the process
// (the engine goes, the statics are forgotten) and starts the next one on the same data folder.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/zombies/house_scenes.h"
#include "content/zombies/run_scenes.h"
#include "damage/background_random.h"
#include "encounters/sprite_room_info.h"
#include "online/highscores.h"
#include "online/send_highscores.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/statics.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"
#include "player/player.h"
#include "run/game_result.h"
#include "run/run_test_support.h"
#include "run/screen_menu.h"
#include "run/settings_start_game.h"
#include "run/statistics_game.h"
#include "run/zombies_in_room.h"
#include "save/player_prefs_file.h"
#include "shell/constant.h"
#include "store/store_weapons.h"
#include "zombies/zombie_barricade.h"

namespace game::testing {

// Every class with process-wide state registers its reset; one call puts them all back.
inline void ResetRunStatics() { engine::ResetAllStatics(); }

class RunProcessTest : public ::testing::Test {
 protected:
  RunProcessTest() { StartProcess(); }
  ~RunProcessTest() override {
    eng_.reset();
    ResetRunStatics();
  }

  void StartProcess() {
    ResetRunStatics();
    eng_ = std::make_unique<engine::Engine>();
    content::RegisterRunScenes();
    // The start button enters the house; here the placeholder level that ends by two buttons
    // stands in for it, so the run's rules are walked without fighting.
    engine::SceneManager::Register(content::kHouseScene,
                                   [](engine::Scene&) { engine::SceneManager::LoadScene(content::kRunLevelScene); });
  }
  // The app is killed: whatever the save store did not save is lost.
  void Restart() {
    eng_.reset();
    StartProcess();
  }
  // Runs frames of 1/16 s (exact in binary, so clocks add up without drift) for `seconds`.
  void Advance(double seconds) {
    for (long long i = std::llround(seconds * 16); i > 0; --i) eng_->Frame(0.0625);
  }
  void Load(const char* scene) {
    engine::SceneManager::LoadScene(scene);
    eng_->Frame(0.02);
    eng_->Frame(0.02);
  }
  // Clicks a button by its object path and lets the scene load it asks for happen.
  void Press(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path;
    engine::Button* b = go->GetComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << path;
    b->Press();
    eng_->Frame(0.02);
    eng_->Frame(0.02);
  }
  // Clicks a button with the mouse, through the UI's pointer routing: pressed over its centre in
  // one frame, released in the next.
  void Click(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path;
    auto* rect = go->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << path;
    engine::UiModule& ui = eng_->GetModule<engine::UiModule>();
    ui.Layout();
    const engine::Vector2 centre = ui.LocalToScreen(go->transform()).MultiplyPoint(rect->rect().center());
    bool pressed = true;
    ui.SetPointerSource([&](std::vector<engine::UiModule::PointerSample>& out) {
      out.push_back({0, centre, pressed, 0});
    });
    eng_->Frame(0.02);
    pressed = false;
    eng_->Frame(0.02);
    ui.SetPointerSource(nullptr);
    eng_->Frame(0.02);
    eng_->Frame(0.02);
  }
  std::string TextAt(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  static std::string ActiveScene() { return engine::SceneManager::GetActiveSceneName(); }
  static int SavedInt(const std::string& key, int def = -999) { return PlayerPrefsFile::GetInt(key, def); }

  TempDataDir dir_;
  std::unique_ptr<engine::Engine> eng_;
};

}  // namespace game::testing
