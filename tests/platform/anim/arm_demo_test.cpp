/*
 * Checks loading controllers from files through the cache, and one such controller playing on the
 * arm rig. The first test registers two sprites under the names it expects, loads the demo
 * controller and runs whole engine frames, then reads the pose, the sprites and the event calls.
 * The second writes its own files into a temporary directory and loads a controller before and
 * after it exists there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "anim_fixture.h"
#include "platform/anim/controller_cache.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/texture_io.h"
#include "platform/resources/resources.h"

namespace {

class ArmDemoReceiver : public engine::Component {
  ENGINE_COMPONENT(ArmDemoReceiver)
 public:
  // Adds up the event's argument, so a count of 1 means one event that carried 1.
  int waves = 0;
  std::string reached;
  void OnWave(int n) { waves += n; }
  void OnReach(const std::string& s) { reached = s; }
  static void DeclareMethods(engine::MethodTable& m) {
    m.Add("OnWave", &ArmDemoReceiver::OnWave);
    m.Add("OnReach", &ArmDemoReceiver::OnReach);
  }
};

TEST(ArmDemoController, TheShippedControllerWavesReachesAndSwapsTheHand) {
  engine::Engine eng;
  auto tex = engine::Texture2D::Create(4, 4, "hands");
  auto open = engine::Sprite::Create(tex, {0, 0, 2, 2}, {0.5f, 0.5f}, 100, {}, "open");
  auto fist = engine::Sprite::Create(tex, {2, 2, 2, 2}, {0.5f, 0.5f}, 100, {}, "fist");
  auto& cache = eng.GetModule<engine::ControllerCache>();
  // Registered before the load, because sprite keys are looked up while the controller is read; a
  // name that is not found would be logged.
  cache.RegisterSprite("anim_demo/hand_open", open);
  cache.RegisterSprite("anim_demo/hand_fist", fist);
  engine::LogCapture log;
  auto controller = engine::ControllerCache::Load("anim/arm_demo.json");
  ASSERT_TRUE(controller);
  EXPECT_EQ(log.Count("Controller"), 0);
  EXPECT_EQ(engine::ControllerCache::Load("anim/arm_demo.json"), controller);  // cached by path

  animtest::ArmRig arm = animtest::MakeArm(controller);
  auto* receiver = arm.root->AddComponent<ArmDemoReceiver>();
  // The demo animates a tint on the lower arm and a sprite on the hand, so both objects need a
  // renderer.
  arm.lower->gameObject()->AddComponent<engine::SpriteRenderer>();
  engine::GameObject* hand = engine::GameObject::Create("Hand", arm.lower);
  auto* handRenderer = hand->AddComponent<engine::SpriteRenderer>();
  engine::Animator& a = *arm.animator;

  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Махать"));
  for (int i = 0; i < 10; ++i) eng.Frame(0.1);  // one second: the upper arm is up, the wave event fired
  EXPECT_NEAR(arm.upper->localEulerZ(), 70, 1e-2);
  EXPECT_EQ(receiver->waves, 1);
  EXPECT_EQ(handRenderer->sprite(), open.get());

  a.SetTrigger("Reach");
  // Six frames are 0.6 s, long enough to be in the reaching state with the fist shown and its
  // event fired.
  for (int i = 0; i < 6; ++i) eng.Frame(0.1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsTag("Action"));
  EXPECT_EQ(handRenderer->sprite(), fist.get());
  EXPECT_EQ(receiver->reached, "grab");
  EXPECT_LT(arm.lower->GetComponent<engine::SpriteRenderer>()->color().g, 0.8f);
  // No further input: the reach ends by itself, and the used trigger does not start it again.
  for (int i = 0; i < 10; ++i) eng.Frame(0.1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Махать"));
}

TEST(ControllerCache, MissingFilesAreNotRememberedAndSpritesLoadByPath) {
  engine::Engine eng;
  // The process id keeps test runs at the same time out of each other's directory.
  auto root = std::filesystem::temp_directory_path() / ("tf_anim_cache_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "anim");
  engine::Resources::SetRoots({root});
  // The odd width of 3 is checked again below, to show that the sprite came from this picture.
  auto tex = engine::Texture2D::Create(3, 2, "dot");
  ASSERT_TRUE(engine::SaveTexturePNG(*tex, root / "dot.png"));

  engine::LogCapture log;
  // This failure must not be cached, or the load after the file is written would still return
  // null.
  EXPECT_EQ(engine::ControllerCache::Load("anim/late.json"), nullptr);
  {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read.
    std::ofstream(root / "anim" / "late.json") << R"({"clips": {"C": {"curves": [
      {"path": "", "property": "sprite", "keys": [[0, "dot.png"], [1, "../dot.png"]]}]}},
      "layers": [{"states": [{"name": "S", "clip": "C"}]}]})";
  }
  auto c = engine::ControllerCache::Load("anim/late.json");  // mended on disk: loads now
  ASSERT_TRUE(c);
  const engine::Clip& clip = *c->layers[0].states[0].clip;
  ASSERT_EQ(clip.sprites.size(), 1u);  // the path that leaves its root is refused
  EXPECT_EQ(clip.sprites[0]->rect().width, 3);
  EXPECT_TRUE(log.Contains("sprite '../dot.png' is not found"));
  // Clears the root before the directory it points to is deleted.
  engine::Resources::SetRoots({});
  std::filesystem::remove_all(root);
}

}  // namespace
