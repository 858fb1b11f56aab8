// A fresh game process for the score tests: every static the run and the score forms touch at its
// first value, empty preferences, the score scenes registered, a headless output, and the online
// settings pointed at a test server with a short total time-out.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "content/zombies/score_scenes.h"
#include "online/list_last_best_players.h"
#include "online/online_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_module.h"
#include "run/run_process.h"

namespace game::testing {

class ScoreScene : public ::testing::Test {
 protected:
  static constexpr const char* kTimeout = "0.5";

  ScoreScene() {
    ResetRunStatics();
    ListLastBestPlayers::ResetStatics();
    engine::Prefs::DeleteAll();
    engine::Prefs::Flush();
    setenv("THREEFOLD_HTTP_TIMEOUT", kTimeout, 1);
    unsetenv("THREEFOLD_SCORE_URL");
    unsetenv("THREEFOLD_TABLE_URL");
    OnlineSettings::ResetStatics();
    render.InitHeadless(1280, 720);
    content::RegisterScoreScenes();
  }
  ~ScoreScene() override {
    unsetenv("THREEFOLD_HTTP_TIMEOUT");
    unsetenv("THREEFOLD_SCORE_URL");
    unsetenv("THREEFOLD_TABLE_URL");
    OnlineSettings::ResetStatics();
    ResetRunStatics();
  }
  void PointAt(const std::string& scoreUrl, const std::string& tableUrl) {
    setenv("THREEFOLD_SCORE_URL", scoreUrl.c_str(), 1);
    setenv("THREEFOLD_TABLE_URL", tableUrl.c_str(), 1);
    OnlineSettings::ResetStatics();
  }
  void Load(const char* scene) {
    engine::SceneManager::LoadScene(scene);
    eng.ApplyPendingSceneLoad();
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(1.0 / 60);
  }
  // Frames in real time (the transfers are real) until `done` or `seconds` pass.
  template <class P>
  bool FramesUntil(P done, double seconds = 3) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      eng.Frame(1.0 / 60);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  template <class T>
  static T* Find(const char* objectName) {
    engine::GameObject* go = engine::GameObject::Find(objectName);
    return go ? go->GetComponent<T>() : nullptr;
  }

  engine::Engine eng;
  engine::RenderModule& render = eng.GetModule<engine::RenderModule>();
};

}  // namespace game::testing
