/*
 * Plays JSON-defined clips on a small arm rig and reads back what they write to sprite renderers
 * and active flags. Each test creates the engine first, then the rig, then steps time. The first
 * two step the animator alone with Advance; the last runs whole engine frames, because there the
 * animator's clock depends on what a camera sees.
 */
#include <gtest/gtest.h>

#include <map>

#include "anim_fixture.h"
#include "platform/anim/animation_module.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace {

using engine::Sprite;

TEST(AnimatorRenderCurves, SpritesColoursAndActiveFlagsFollowTheClipAndBlendBackToRest) {
  engine::Engine eng;
  auto tex = engine::Texture2D::Create(4, 4, "sheet");
  std::map<std::string, std::shared_ptr<Sprite>> sheet;
  for (const char* name : {"rest", "a", "b"})
    sheet[name] = Sprite::Create(tex, {0, 0, 2, 2}, {0.5f, 0.5f}, 100, {}, name);
  auto controller = engine::Controller::Parse(R"({
    "clips": {"Swap": {"length": 1, "curves": [
      {"path": "Upper", "property": "sprite", "keys": [[0, "a"], [0.5, "b"]]},
      {"path": "Upper", "property": "color.a", "keys": [[0, 1], [1, 0]]},
      {"path": "Upper/Lower", "property": "active", "keys": [[0, true], [0.5, false]]}]}},
    "layers": [{"name": "Base", "states": [{"name": "Swap", "clip": "Swap"}, {"name": "Empty"}]}]})",
                                              "swap.json", [&](const std::string& n) {
                                                // Uses find so that an unknown name gives null and
                                                // adds no empty entry to the sheet, as operator[]
                                                // would.
                                                auto it = sheet.find(n);
                                                return it == sheet.end() ? nullptr : it->second;
                                              });
  ASSERT_TRUE(controller);
  animtest::ArmRig arm = animtest::MakeArm(controller);
  auto* renderer = arm.upper->gameObject()->AddComponent<engine::SpriteRenderer>();
  // Set before the first Advance, because the fade-out below expects this sprite back as the rest
  // value.
  renderer->set_sprite(sheet["rest"]);
  engine::Animator& a = *arm.animator;
  engine::GameObject* lower = arm.lower->gameObject();

  // At 0.25 the sprite and the flag still hold their key at 0, since they jump; alpha falls
  // linearly from 1 to 0 and reads 0.75.
  a.Advance(0.25f);
  EXPECT_EQ(renderer->sprite(), sheet["a"].get());
  EXPECT_NEAR(renderer->color().a, 0.75f, 1e-5);
  EXPECT_TRUE(lower->activeSelf());
  a.Advance(0.5f);
  EXPECT_EQ(renderer->sprite(), sheet["b"].get());
  EXPECT_NEAR(renderer->color().a, 0.25f, 1e-5);
  EXPECT_FALSE(lower->activeSelf());

  // Fading out to a state that animates nothing: jump properties keep the clip's value while it
  // weighs more than half, then return to the rest pose; the colour blends towards its rest value.
  a.CrossFadeInFixedTime("Empty", 1);
  // The clip has reached its end, where alpha is 0, and weighs 0.75; the rest alpha of 1 weighs
  // 0.25. The blend is 0.75 * 0 + 0.25 * 1 = 0.25.
  a.Advance(0.25f);
  EXPECT_EQ(renderer->sprite(), sheet["b"].get());
  EXPECT_NEAR(renderer->color().a, 0.25f, 1e-5);
  EXPECT_FALSE(lower->activeSelf());
  // The weights are now swapped: the clip holds its last alpha of 0 at weight 0.25, so the blend
  // gives 0.75.
  a.Advance(0.5f);
  EXPECT_EQ(renderer->sprite(), sheet["rest"].get());
  EXPECT_NEAR(renderer->color().a, 0.75f, 1e-5);
  EXPECT_TRUE(lower->activeSelf());
}

TEST(AnimatorRenderCurves, ACurveOnAnObjectWithoutARendererIsReportedOnce) {
  engine::Engine eng;
  animtest::ArmRig arm = animtest::MakeArm(animtest::Parse(R"({
    "clips": {"C": {"loop": true, "length": 1, "curves": [{"path": "Upper", "property": "color.r", "keys": [[0, 0.5]]},
                                            {"path": "Nowhere", "property": "rotation", "keys": [[0, 5]]}]}},
    "layers": [{"states": [{"name": "C", "clip": "C"}]}]})"));
  engine::LogCapture log;
  // Three steps, so a message logged on each evaluation would be counted 3 times.
  for (int i = 0; i < 3; ++i) arm.animator->Advance(0.1f);
  EXPECT_EQ(log.Count("no sprite renderer at path 'Upper'"), 1);
  EXPECT_EQ(log.Count("no object at path 'Nowhere'"), 1);
}

TEST(AnimatorRenderCurves, ByDefaultAnOffScreenAnimatorWaitsUntilACameraSeesItsSprites) {
  engine::Engine eng;
  auto tex = engine::Texture2D::Create(4, 4, "dot");
  animtest::ArmRig arm =
      animtest::MakeArm(animtest::Parse(R"({"layers": [{"states": [{"name": "Loop", "loop": true}]}]})"));
  arm.upper->gameObject()->AddComponent<engine::SpriteRenderer>()->set_sprite(engine::Sprite::FromTexture(tex));
  arm.animator->set_animateWhenOffScreen(false);
  auto time = [&] { return arm.animator->GetCurrentAnimatorStateInfo(0).normalizedTime; };
  eng.Frame(0.1);  // no camera at all: nothing is on screen
  EXPECT_FLOAT_EQ(time(), 0);
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->AddComponent<engine::Camera>()->set_orthographicSize(2);
  arm.root->transform()->SetPosition({50, 0, 0});
  eng.Frame(0.1);
  EXPECT_FLOAT_EQ(time(), 0);
  arm.root->transform()->SetPosition({1, 1, 0});
  // Reads 0.1 and not 0.3: the two frames spent off screen are not caught up later.
  eng.Frame(0.1);
  EXPECT_NEAR(time(), 0.1f, 1e-5);
}

}  // namespace
