// The demos menu (reached from the start menu) opens a demo by a click on its button, and Escape
// comes back from the demo.
#include <gtest/gtest.h>

#include "content/demos.h"
#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"

namespace {

class Demos : public ::testing::Test {
 protected:
  Demos() {
    input.Init();
    ready = render.InitHeadless(1280, 720);
    game::content::RegisterAllScenes();
    engine::SceneManager::LoadScene(game::content::kDemosScene);
    eng.ApplyPendingSceneLoad();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(1.0 / 60.0);
  }
  void Click(engine::Vector2 at) {
    input.InjectMouseButton(0, true, at);
    Frames(1);
    input.InjectMouseButton(0, false, at);
    Frames(2);
  }
  void Key(engine::KeyCode key) {
    input.InjectKey(key, true);
    Frames(1);
    input.InjectKey(key, false);
    Frames(2);
  }

  engine::Engine eng;
  engine::InputModule& input = eng.GetModule<engine::InputModule>();
  engine::RenderModule& render = eng.GetModule<engine::RenderModule>();
  bool ready = false;
};

TEST_F(Demos, ButtonsOpenTheirScenesAndEscapeOrBackReturns) {
  ASSERT_TRUE(ready);
  Frames(2);
  ASSERT_EQ(engine::SceneManager::GetActiveSceneName(), game::content::kDemosScene);
  // Buttons stand 90 canvas units apart from y = 120 above the centre, left of the middle.
  const struct {
    float y;
    const char* scene;
    engine::KeyCode back;
  } cases[] = {
      {360 + 120, "Sandbox", engine::KeyCode::Escape},
      {360 + 30, "UiGallery", engine::KeyCode::AppBack},
      {360 - 60, "AnimDemo", engine::KeyCode::Escape},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    Click({450, c.y});
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), c.scene);
    Key(c.back);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), game::content::kDemosScene);
  }
  // Coming back never stacks a second return handler.
  EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag(game::content::kBackToDemosTag).size(), 1u);
}

}  // namespace
