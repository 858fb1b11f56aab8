// A fresh engine with the game's scenes and "Main" loaded (which brings "Stage" along), for the
// sword tests. The statics of the mode start as in a fresh process. With `draw`, a small headless
// output (the canvas scales) and the UI route pointers like the game; without, only logic and
// physics run.
#pragma once

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/core/launch_options.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/render/render_module.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"
#include "shell/constant.h"
#include "sword/black_smith.h"
#include "sword/camera_controller.h"
#include "sword/data_mgr.h"
#include "sword/dragon.h"
#include "sword/main_mgr.h"
#include "sword/main_ui.h"
#include "sword/player_controller.h"
#include "sword/sound_mgr.h"
#include "sword/stage_mgr.h"

namespace swordtest {

inline void ResetSwordStatics() {
  game::DataMgr::ResetStatics();
  game::MainMgr::ResetStatics();
  game::StageMgr::ResetStatics();
  game::MainUI::ResetStatics();
  game::SoundMgr::ResetStatics();
  game::PlayerController::ResetStatics();
  game::Dragon::ResetStatics();
  game::BlackSmith::ResetStatics();
  game::CameraController::ResetStatics();
  game::Constant::ResetStatics();
}

class SwordScene : public ::testing::Test {
 protected:
  explicit SwordScene(bool draw = false, bool autoplay = false) {
    ResetSwordStatics();
    engine::MutableLaunchOptions().autoplay = autoplay;
    if (draw) ready_ = eng.GetModule<engine::RenderModule>().InitHeadless(640, 360);
    game::content::RegisterAllScenes();
  }
  ~SwordScene() override {
    engine::MutableLaunchOptions().autoplay = false;
    ResetSwordStatics();
  }
  void Load() {
    engine::SceneManager::LoadScene("Main");
    eng.ApplyPendingSceneLoad();
    Frames(2);
  }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) eng.Frame(dt);
  }
  // Runs frames until the condition holds (true) or the game time runs out (false).
  template <class F>
  bool RunUntil(F&& done, double seconds, double dt = 1.0 / 60.0) {
    for (double t = 0; t < seconds; t += dt) {
      if (done()) return true;
      eng.Frame(dt);
    }
    return done();
  }
  // Clicks the centre of a named UI object with the mouse.
  void Click(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    auto* rect = go->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    auto& ui = eng.GetModule<engine::UiModule>();
    const engine::Vector2 at = ui.LocalToScreen(go->transform()).MultiplyPoint(rect->rect().center());
    input.InjectMouseMove(at);
    input.InjectMouseButton(0, true, at);
    Frames(1);
    input.InjectMouseButton(0, false, at);
    Frames(1);
  }

  game::MainMgr* mgr() const { return game::MainMgr::Instance.Get(); }
  game::MainUI* mainUI() const { return game::MainUI::Instance.Get(); }
  game::StageMgr* stages() const { return game::StageMgr::Instance.Get(); }
  game::PlayerController* pc() const { return game::PlayerController::Instance.Get(); }
  game::Sword* sword() const { return pc() ? pc()->sword.Get() : nullptr; }
  game::PlayerActor* actor() const { return pc() ? pc()->player.Get() : nullptr; }
  game::Dragon* dragon() const { return game::Dragon::Instance.Get(); }
  float PlayerX() const { return actor() ? actor()->transform()->position().x : -1e9f; }

  engine::Engine eng;
  engine::InputModule& input = eng.GetModule<engine::InputModule>();
  bool ready_ = true;
};

}  // namespace swordtest
