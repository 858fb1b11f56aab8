// The run's simulated process with the zombie mode's menu scenes registered too, a scripted ads
// SDK, and a stand-in for the start menu "Main".
#pragma once

#include <memory>

#include "content/zombies/menu_scenes.h"
#include "platform/host/scripted_ads.h"
#include "platform/prefs/prefs.h"
#include "run/game_menu.h"
#include "run/run_process.h"
#include "run/screen_apperance.h"

namespace game::testing {

class FlowTest : public RunProcessTest {
 protected:
  FlowTest() {
    content::RegisterMenuScenes();
    engine::SceneManager::Register("Main", [](engine::Scene&) {});
    auto ads = std::make_unique<engine::ScriptedAds>();
    ads_ = ads.get();
    engine::Ads::Install(std::move(ads));
  }
  ~FlowTest() override {
    engine::Ads::Install(nullptr);
    GameMenu::ResetStatics();
    ScreenApperance::ResetStatics();
  }
  engine::ScriptedAds* ads_;
};

}  // namespace game::testing
