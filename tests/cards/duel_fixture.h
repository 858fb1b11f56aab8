// A card-mode process for the tests: a fresh engine with the scene "Game" built by its real
// builder, a phone host that records the state reports, a hand-stepped clock and helpers that
// press the pointer on a card the way a player does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cards/camera_manager.h"
#include "cards/card.h"
#include "cards/card_bot.h"
#include "cards/card_manager.h"
#include "cards/dialog_controller.h"
#include "cards/game_manager.h"
#include "content/cards/card_scene.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/host/main_thread_queue.h"
#include "platform/host/scripted_host.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "shell/constant.h"

namespace game::testing {

inline void ResetCardStatics() {
  CardManager::ResetStatics();
  GameManager::ResetStatics();
  DialogController::ResetStatics();
  CameraManager::ResetStatics();
  CardBot::ResetStatics();
  Constant::ResetStatics();
}

class DuelTest : public ::testing::Test {
 protected:
  // Frames of 1/20 s: exact enough for the duel's 0.5 s, 1.7 s and 1 s steps.
  static constexpr double kFrame = 0.05;
  // A card a frame at least: the 49 cards are down after this long.
  static constexpr double kDealSeconds = 2.6;

  DuelTest() {
    ResetCardStatics();
    eng_ = std::make_unique<engine::Engine>();
    eng_->random().Seed(7);
    auto host = std::make_unique<engine::ScriptedHost>(eng_->GetModule<engine::MainThreadQueue>(), true);
    host_ = host.get();
    engine::Host::Install(std::move(host));
    engine::Prefs::DeleteAll();
    content::RegisterCardScenes();
  }
  ~DuelTest() override {
    eng_.reset();
    ResetCardStatics();
  }

  void Load() {
    engine::SceneManager::LoadScene(content::kCardScene);
    eng_->ApplyPendingSceneLoad();
    Step(2);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng_->Frame(kFrame);
  }
  void Advance(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

  GameManager& gm() { return *GameManager::instance.Get(); }
  CardManager& cm() { return *CardManager::instance.Get(); }
  Card& card(int i) { return *cm().dealtCards.at(i).Get(); }

  // Title, tips and (with "Dialoged" = 1) straight to the dealt table, the player to move.
  void StartDuel() {
    engine::Prefs::SetInt(DialogController::kDialogedKey, 1);
    Load();
    gm().GameStart();
    DialogController::instance->GameStart();
    Advance(kDealSeconds);
    ASSERT_EQ(cm().dealtCards.size(), 49u);
  }

  // The pointer pressed and let go over a card, through the input layer.
  void Tap(int index) {
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const engine::Vector3 at = cam->WorldToScreenPoint(card(index).transform()->position());
    auto& input = eng_->GetModule<engine::InputModule>();
    input.InjectMouseButton(0, true, {at.x, at.y});
    Step();
    input.InjectMouseButton(0, false, {at.x, at.y});
    Step();
  }

  int StateReports(int code) const {
    int n = 0;
    for (const auto& c : host_->calls())
      if (c.method == "changeState" && !c.args.empty() && c.args[0] == engine::HostArg(code)) ++n;
    return n;
  }

  std::unique_ptr<engine::Engine> eng_;
  engine::ScriptedHost* host_ = nullptr;
};

}  // namespace game::testing
