// SpriteRoom: a dressed decoration is remembered and comes back exactly; a Random draw past the
// sprite list shows nothing and removes the object; a room's records go when the room is left;
// SpriteCorridor picks its skin by a non-negative remainder and keeps the wall without skins;
// a once-only sprite shows at one place per run, and a full once-only list starts over.
#include <gtest/gtest.h>

#include <string>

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
      sprites.push_back(engine::Sprite::Create(engine::Texture2D::CreateShared(4, 4, "decor"), {0, 0, 4, 4},
                                               {0.5f, 0.5f}, 100.0f, {}, "decor" + std::to_string(i)));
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
  // A decoration that always draws `sprite` (one sprite, one outcome); the sprite it shows once
  // dressed, or null when it removed its object.
  const engine::Sprite* OnceDecoration(const std::string& name, int sprite, int once, bool allOnce) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::SpriteRenderer>();
    auto* dress = go->AddComponent<SpriteRoom>();
    dress->sprites = {sprites[static_cast<size_t>(sprite)]};
    if (once >= 0) dress->onceSprites = {sprites[static_cast<size_t>(once)]};
    dress->showAllOnce = allOnce;
    eng.Frame(0.02);
    eng.Frame(0.02);  // a removed object is gone by now
    engine::GameObject* dressed = engine::GameObject::Find(name);
    auto* r = dressed ? dressed->GetComponent<engine::SpriteRenderer>() : nullptr;
    return r ? r->sprite() : nullptr;
  }
  // Ends the scene's decoration with this name, if it is still there.
  void Remove(const char* name) {
    if (engine::GameObject* go = engine::GameObject::Find(name)) engine::Destroy(go);
    eng.Frame(0.02);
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

struct OnceCase {
  const char* what;
  int firstSprite, firstOnce;  // the first corridor's sprite and its once-only sprite (-1: none)
  bool firstAllOnce;
  int secondSprite;  // the next corridor's decoration, without once-only settings of its own
  bool secondShown;
  const char* logged;  // in the second corridor's log
};

TEST_F(SpriteRoomTest, OnceOnlySpritesShowAtOnePlacePerRun) {
  const OnceCase cases[] = {
      {"a once-only sprite is not chosen again", 0, 0, false, 0, false, "Delete:decor0"},
      {"showAllOnce makes the chosen sprite once-only", 0, -1, true, 0, false, "Delete:decor0"},
      {"another once-only sprite leaves this one free", 0, 1, false, 0, true, ""},
      {"a once-only sprite does not hide a different one", 0, 0, false, 1, true, ""},
      {"a plain sprite shows everywhere", 0, -1, false, 0, true, ""},
  };
  for (const OnceCase& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteRoom::ResetShowed();
    SpriteRoomInfo::Reset();
    EXPECT_EQ(OnceDecoration("Poster", c.firstSprite, c.firstOnce, c.firstAllOnce),
              sprites[static_cast<size_t>(c.firstSprite)].get());
    // The corridor revisited restores its poster: the once-only test is for new placements only.
    Remove("Poster");
    EXPECT_NE(OnceDecoration("Poster", c.firstSprite, c.firstOnce, c.firstAllOnce), nullptr);

    SpriteRoomInfo::Reset();  // the next corridor: its records go, the once-only list stays
    engine::LogCapture log;
    EXPECT_EQ(OnceDecoration("Frame", c.secondSprite, -1, false) != nullptr, c.secondShown);
    if (*c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    EXPECT_EQ(log.Contains("Delete:"), !c.secondShown);
    Remove("Frame");
    Remove("Poster");
  }
}

TEST_F(SpriteRoomTest, AFullOnceOnlyListStartsOverInsteadOfOverflowing) {
  // 98 once-only sprites of earlier rooms (ids no live object has): two slots are free.
  for (int i = 0; i < 98; ++i) SpriteRoom::showed[static_cast<size_t>(i)] = -1 - i;
  engine::LogCapture log;
  OnceDecoration("Poster1", 0, 0, false);
  EXPECT_TRUE(log.Contains("Add:decor0"));
  EXPECT_EQ(SpriteRoom::showed[98], sprites[0]->GetInstanceID());

  // Only the last slot is free: the list starts over and this sprite is shown but not kept.
  EXPECT_EQ(OnceDecoration("Poster2", 1, 1, false), sprites[1].get());
  EXPECT_TRUE(log.Contains("the list starts over"));
  EXPECT_FALSE(log.Contains("Add:decor1"));
  for (int32_t id : SpriteRoom::showed) EXPECT_EQ(id, 0);

  // After starting over the first once-only sprite may show again, and is kept again.
  EXPECT_EQ(OnceDecoration("Poster3", 0, 0, false), sprites[0].get());
  EXPECT_EQ(SpriteRoom::showed[0], sprites[0]->GetInstanceID());
}

}  // namespace
