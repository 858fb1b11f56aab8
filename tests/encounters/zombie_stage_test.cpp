// ZombieStage: the look of a set of renderers saved (sprite, colour, shown only when enabled and
// active) and given back by a stage that reads it in the next scene; a saved look shorter than
// the renderers covers what it has, logs, and leaves the rest as they are.
#include <gtest/gtest.h>

#include <memory>

#include "encounters/zombie_stage.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

using game::ZombieStage;

namespace {

class ZombieStageTest : public ::testing::Test {
 protected:
  ZombieStageTest() {
    ZombieStage::ResetStatics();
    for (auto& s : sprites_) s = engine::Sprite::FromTexture(engine::Texture2D::Create(2, 2));
  }
  ~ZombieStageTest() override { ZombieStage::ResetStatics(); }
  std::vector<engine::Ref<engine::SpriteRenderer>> Renderers(int n) {
    std::vector<engine::Ref<engine::SpriteRenderer>> out;
    for (int i = 0; i < n; ++i)
      out.emplace_back(engine::GameObject::Create("R")->AddComponent<engine::SpriteRenderer>());
    return out;
  }
  // A stage that reads, woken only once its renderers are set (as a scene's builder does it).
  ZombieStage* Reader(std::vector<engine::Ref<engine::SpriteRenderer>> renders) {
    engine::GameObject* go = engine::GameObject::Create("Reader");
    go->SetActive(false);
    auto* stage = go->AddComponent<ZombieStage>();
    stage->action = ZombieStage::Operation::read;
    stage->renders = std::move(renders);
    go->SetActive(true);
    return stage;
  }
  engine::Engine eng;
  std::shared_ptr<engine::Sprite> sprites_[3];
};

TEST_F(ZombieStageTest, TheSavedLookComesBackInTheNextScene) {
  auto set = Renderers(3);
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
  set[0]->set_sprite(sprites_[1]);
  set[0]->set_color(red);
  set[1]->set_sprite(sprites_[2]);
  set[1]->set_color(blue);
  set[2]->set_sprite(sprites_[0]);
  set[2]->gameObject()->SetActive(false);  // an inactive object does not show
  auto* saver = engine::GameObject::Create("Saver")->AddComponent<ZombieStage>();
  saver->renders = set;
  saver->Save();
  for (auto& r : set) engine::Destroy(r->gameObject());
  eng.Frame(0.02);

  auto next = Renderers(3);
  for (auto& r : next) r->set_sprite(sprites_[0]);
  Reader(next);
  EXPECT_EQ(next[0]->sprite(), sprites_[1].get());
  EXPECT_EQ(next[0]->color(), red);
  EXPECT_EQ(next[1]->sprite(), sprites_[2].get());
  EXPECT_EQ(next[1]->color(), blue);
  EXPECT_TRUE(next[1]->enabled());
  EXPECT_FALSE(next[2]->enabled());
}

TEST_F(ZombieStageTest, AShorterSavedLookCoversWhatItHasAndSaysSo) {
  auto two = Renderers(2);
  for (auto& r : two) r->set_sprite(sprites_[1]);
  auto* saver = engine::GameObject::Create("Saver")->AddComponent<ZombieStage>();
  saver->renders = two;
  saver->Save();

  engine::LogCapture log;
  auto four = Renderers(4);
  for (auto& r : four) r->set_sprite(sprites_[2]);
  Reader(four);
  EXPECT_TRUE(log.Contains("2 saved looks for 4 renderers"));
  EXPECT_EQ(four[1]->sprite(), sprites_[1].get());
  EXPECT_EQ(four[2]->sprite(), sprites_[2].get());
  EXPECT_EQ(four[3]->sprite(), sprites_[2].get());
}

TEST_F(ZombieStageTest, NothingSavedLeavesTheSceneItsOwnLook) {
  auto set = Renderers(1);
  set[0]->set_sprite(sprites_[2]);
  Reader(set);
  EXPECT_EQ(set[0]->sprite(), sprites_[2].get());
  EXPECT_TRUE(set[0]->enabled());
}

}  // namespace
