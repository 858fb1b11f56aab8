// SpriteRoom: a dressed decoration is remembered and comes back exactly; a Random draw past the
// sprite list shows nothing and removes the object; a room's records go when the room is left;
// SpriteCorridor picks its skin by a non-negative remainder and keeps the wall without skins.
#include <gtest/gtest.h>

#include "damage/background_random.h"
#include "encounters/sprite_room.h"
#include "encounters/sprite_room_info.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

using game::SpriteRoom;
using game::SpriteRoomInfo;

namespace {

class SpriteRoomTest : public ::testing::Test {
 protected:
  SpriteRoomTest() {
    SpriteRoom::ResetStatics();
    SpriteRoomInfo::Reset();
    game::BackgroundRandom::ResetStatics();
    game::SpriteCorridor::selectedSkin = -1;
    for (int i = 0; i < 3; ++i)
      sprites.push_back(engine::Sprite::Create(engine::Texture2D::CreateShared(4, 4, "decor"), {0, 0, 4, 4}));
  }
  ~SpriteRoomTest() override { SpriteRoomInfo::Reset(); }

  engine::GameObject* Decoration(int outcomes) {
    engine::GameObject* go = engine::GameObject::Create("Lamp");
    go->transform()->SetPosition({2, 1, 0});
    go->AddComponent<engine::SpriteRenderer>();
    auto* dress = go->AddComponent<SpriteRoom>();
    dress->sprites = sprites;
    dress->rangeRandom = outcomes;
    dress->slideX = 0.5f;
    dress->rotateRandom = 10;
    dress->flipX = true;
    dress->destroy = true;
    eng.Frame(0.02);
    return go;
  }
  engine::Engine eng;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

TEST_F(SpriteRoomTest, ADressedDecorationComesBackExactly) {
  engine::GameObject* first = Decoration(3);
  auto* r = first->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(r->sprite(), nullptr);
  const engine::Vector3 at = first->transform()->position();
  const float turn = first->transform()->eulerZ();
  const engine::Sprite* shown = r->sprite();
  EXPECT_EQ(first->GetComponent<SpriteRoom>(), nullptr);  // done, it removed itself
  engine::Destroy(first);
  eng.Frame(0.02);

  engine::GameObject* again = Decoration(3);
  EXPECT_EQ(again->GetComponent<engine::SpriteRenderer>()->sprite(), shown);
  EXPECT_FLOAT_EQ(again->transform()->position().x, at.x);
  EXPECT_FLOAT_EQ(again->transform()->eulerZ(), turn);
  EXPECT_EQ(SpriteRoomInfo::objects.size(), 1u);

  SpriteRoomInfo::ResetCurrentScene();  // a room is redressed on every visit
  EXPECT_TRUE(SpriteRoomInfo::objects.empty());
}

TEST_F(SpriteRoomTest, ARandomDrawPastTheListShowsNothing) {
  // The wake-up draws three numbers first; then 4 of the outcomes 0 … 4, with 3 sprites: none.
  engine::Random::Current().Script({0, 0, 0, 4});
  Decoration(5);  // the object is gone by the end of that frame
  eng.Frame(0.02);
  EXPECT_EQ(engine::GameObject::Find("Lamp"), nullptr);
}

TEST_F(SpriteRoomTest, CorridorSkinsWrapAndNoSkinsKeepTheWall) {
  game::BackgroundRandom::selectedSkin = -7;
  game::SpriteCorridor::selectedSkin = 2;  // -7 + 2 = -5: entry 1 of 3
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  auto* r = wall->AddComponent<engine::SpriteRenderer>();
  wall->AddComponent<game::SpriteCorridor>()->skins = sprites;
  eng.Frame(0.02);
  EXPECT_EQ(r->sprite(), sprites[1].get());

  engine::LogCapture log;
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  bare->AddComponent<engine::SpriteRenderer>()->set_sprite(sprites[2]);
  bare->AddComponent<game::SpriteCorridor>();
  eng.Frame(0.02);
  EXPECT_TRUE(log.Contains("no skins"));
  EXPECT_EQ(bare->GetComponent<engine::SpriteRenderer>()->sprite(), sprites[2].get());
}

}  // namespace
