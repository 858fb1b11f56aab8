// Runs the Sandbox scene headless at 1280x720 with a fixed frame time and a seeded generator, as
// `threefold --headless --scene Sandbox --seed 1` does.
#pragma once

#include <gtest/gtest.h>

#include "content/demos/sandbox.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"

namespace sandboxtest {

class SandboxFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;
  static constexpr double kDt = 1.0 / 60.0;

  SandboxFixture() {
    eng.random().Seed(1);
    input.Init();
    ready = render.InitHeadless(kWidth, kHeight);
    game::content::RegisterSandboxScene();
    engine::SceneManager::LoadScene(game::content::kSandboxScene);
    eng.ApplyPendingSceneLoad();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(kDt);
  }

  engine::Engine eng;
  engine::InputModule& input = eng.GetModule<engine::InputModule>();
  engine::RenderModule& render = eng.GetModule<engine::RenderModule>();
  bool ready = false;
};

}  // namespace sandboxtest
