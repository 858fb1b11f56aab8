// The GoreLab close-up after its scripted volley: holes in the torso's own holes material, the head
// swapped for the copy that holds all three of its damages, splats on the floor, and the frame
// against its golden picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/golden_frame.h"
#include "content/zombies/gore_lab.h"
#include "damage/blood.h"
#include "damage/sprite_holes.h"
#include "damage/sprite_with_damage.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/holes_program.h"
#include "platform/render/render_module.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/asset_store.h"

namespace {

class GoreLab : public ::testing::Test {
 protected:
  GoreLab() {
    game::SpriteWithDamage::Clear();
    eng.random().Seed(1);
    ready = render.InitHeadless(1280, 720);
    game::content::RegisterGoreLabScene();
    engine::SceneManager::LoadScene(game::content::kGoreLabScene);
    eng.ApplyPendingSceneLoad();
  }
  ~GoreLab() override { game::SpriteWithDamage::Clear(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(1.0 / 60.0);
  }
  engine::Engine eng;
  engine::RenderModule& render = eng.GetModule<engine::RenderModule>();
  bool ready = false;
};

TEST_F(GoreLab, AfterTheVolleyTheBodyIsHoledTheHeadDamagedAndTheFloorStained) {
  ASSERT_TRUE(ready);
  Frames(150);
  auto* volley = engine::GameObject::Find("Volley")->GetComponent<game::content::GoreLabVolley>();
  ASSERT_NE(volley, nullptr);
  EXPECT_TRUE(volley->loaded());
  EXPECT_EQ(volley->fired(), 14);

  auto* torso = engine::GameObject::Find("Тело")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(torso->sharedMaterial()->program().name(), engine::HolesProgram::kName16);
  EXPECT_EQ(game::SpriteHoles::GetCurrentHole(torso), 7);
  // Seven holes on six frames (two pellets of one shot land together): one rebuild per frame.
  EXPECT_EQ(torso->compositeBuilds(), 6);

  auto* head = engine::GameObject::Find("Голова")->GetComponent<engine::SpriteRenderer>();
  const game::ObjectDamage* shown = game::SpriteWithDamage::GetDamage(head->sprite());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetListID(), "[eye][cheek][brow]");
  // Seven head copies and the shin's two pieces.
  EXPECT_EQ(game::SpriteWithDamage::sprites().size(), 9u);

  // The shin was cut: its lower half lies on the floor, drawn by the lower piece.
  engine::GameObject* lower = engine::GameObject::Find("ГоленьSplice");
  ASSERT_NE(lower, nullptr);
  // The copy keeps the limb's origin, 0.75 above the lower half's bottom.
  EXPECT_LT(lower->transform()->position().y, game::content::kGoreLabFloorTop + 1.0f);
  EXPECT_GT(lower->transform()->position().y, game::content::kGoreLabFloorTop);
  auto* piece = lower->GetComponentInChildren<engine::SpriteRenderer>();
  ASSERT_NE(piece, nullptr);
  const game::ObjectDamage* cut = game::SpriteWithDamage::GetDamage(piece->sprite());
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->GetListID(), "[spliceDown]");

  int splats = 0;
  for (game::Blood* b : engine::GameObject::Find("Effects")->GetComponentsInChildren<game::Blood>())
    splats += b->landed() && b->renderOnFloor && b->renderOnFloor->gameObject()->activeInHierarchy();
  EXPECT_GE(splats, 10);

  ASSERT_TRUE(render.SavePNG("gore_lab_actual.png"));
  const std::filesystem::path golden = std::filesystem::path(THREEFOLD_GOLDEN_DIR) / "gore_lab.png";
  if (const char* update = std::getenv("THREEFOLD_UPDATE_GOLDEN"); update && *update == '1') {
    ASSERT_TRUE(render.SavePNG(golden));
  }
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(render.ReadPixelsRGB(rgb, w, h));
  sandboxtest::ExpectCloseToGolden(rgb, w, h, golden);
}

}  // namespace

namespace {

// Reloading the lab finds its copies made and frees the scene's composites, drops and clouds.
TEST_F(GoreLab, TenReloadsGrowNeitherTheRegistryNorTheAssets) {
  ASSERT_TRUE(ready);
  Frames(60);
  engine::SceneManager::LoadScene(game::content::kGoreLabScene);
  Frames(60);
  const size_t entries = game::SpriteWithDamage::sprites().size();
  const size_t assets = eng.GetModule<engine::AssetStore>().size();
  for (int i = 0; i < 10; ++i) {
    engine::SceneManager::LoadScene(game::content::kGoreLabScene);
    Frames(60);
  }
  EXPECT_EQ(game::SpriteWithDamage::sprites().size(), entries);
  EXPECT_EQ(entries, 9u);
  EXPECT_EQ(eng.GetModule<engine::AssetStore>().size(), assets);
}

}  // namespace
