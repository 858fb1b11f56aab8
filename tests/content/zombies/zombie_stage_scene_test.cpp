// The ZombieStage level keeps the look its set got on the first visit: loaded again under another
// seed, its curtains, posters and lights show the same sprites, tints and lights on or off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/zombies/crowd_scenes.h"
#include "encounters/zombie_stage.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"

namespace {

struct SetLook {
  std::vector<const engine::Sprite*> sprites;
  std::vector<engine::Color> colors;
  std::vector<bool> shown;
};

class ZombieStageScene : public ::testing::Test {
 protected:
  ZombieStageScene() { game::content::RegisterCrowdScenes(); }
  // Loads the stage under `seed`, lets it save its look and reads its set back.
  SetLook Visit(uint64_t seed) {
    eng.random().Seed(seed);
    engine::SceneManager::LoadScene(game::content::kZombieStageScene);
    eng.ApplyPendingSceneLoad();
    for (int i = 0; i < 3; ++i) eng.Frame(0.1);
    SetLook look;
    const engine::GameObject* keeper = engine::GameObject::Find("StageSet");
    const game::ZombieStage* stage = keeper ? keeper->GetComponent<game::ZombieStage>() : nullptr;
    if (!stage) return look;
    for (const auto& ref : stage->renders) {
      const engine::SpriteRenderer* r = ref.Get();
      look.sprites.push_back(r ? r->sprite() : nullptr);
      look.colors.push_back(r ? r->color() : engine::Color{});
      look.shown.push_back(r && r->enabled());
    }
    return look;
  }
  engine::Engine eng;
};

TEST_F(ZombieStageScene, TheSecondVisitShowsTheFirstVisitsLook) {
  const SetLook first = Visit(1);
  ASSERT_EQ(first.sprites.size(), 7u);
  EXPECT_EQ(game::ZombieStage::details.sprites.size(), 7u);
  const SetLook again = Visit(977);
  EXPECT_EQ(again.sprites, first.sprites);
  EXPECT_EQ(again.colors, first.colors);
  EXPECT_EQ(again.shown, first.shown);
  // Without the kept look the same seed draws another set.
  game::ZombieStage::ResetStatics();
  const SetLook fresh = Visit(977);
  EXPECT_FALSE(fresh.sprites == first.sprites && fresh.colors == first.colors && fresh.shown == first.shown);
}

}  // namespace
