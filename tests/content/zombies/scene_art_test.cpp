// The scene builders' sprites are made once per engine: a scene built again shows the same
// pictures instead of keeping another copy of each until the engine ends.
#include <gtest/gtest.h>

#include <memory>

#include "content/art_sprite.h"
#include "content/zombies/house_scenes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_io.h"
#include "platform/resources/asset_store.h"

namespace {

using game::content::CachedSprite;
using game::content::SpriteOf;
using game::content::TiledSpriteOf;

// Declared outside the first engine's block, `first` lets a sprite of the second engine be
// compared with one made under the first.
TEST(SceneArt, ASpriteIsMadeOncePerEngineAndAgainOnceDestroyed) {
  std::shared_ptr<engine::Sprite> first;
  {
    engine::Engine eng;
    first = TiledSpriteOf("art/world/wall.png", 3, 2, {0, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(TiledSpriteOf("art/world/wall.png", 3, 2, {0, 0}), first);
    EXPECT_NE(TiledSpriteOf("art/world/wall.png", 4, 2, {0, 0}), first) << "another size is another picture";
    EXPECT_NE(TiledSpriteOf("art/world/wall.png", 3, 2, {0.5f, 0}), first) << "another pivot is another sprite";
    EXPECT_EQ(SpriteOf("art/ui/heart.png"), SpriteOf("art/ui/heart.png"));
    EXPECT_NE(SpriteOf("art/ui/heart.png"), SpriteOf("art/ui/heart.png", {0, 0}));

    // Counting runs of the factory tells a reused sprite from a rebuilt one: the second call
    // leaves `made` at 1, the call after the destruction raises it to 2.
    int made = 0;
    auto make = [&] {
      ++made;
      return SpriteOf("art/ui/coin.png", {0.1f, 0.1f});
    };
    auto kept = CachedSprite("coin", make);
    EXPECT_EQ(CachedSprite("coin", make), kept);
    EXPECT_EQ(made, 1);
    // `kept` still holds its shared pointer here, so the cache has to notice that the sprite was
    // destroyed; a non-null pointer alone doesn't make an entry usable.
    engine::Destroy(kept.get());
    EXPECT_NE(CachedSprite("coin", make).get(), nullptr);
    EXPECT_EQ(made, 2) << "a destroyed sprite is made again";
  }
  engine::Engine next;
  EXPECT_NE(TiledSpriteOf("art/world/wall.png", 3, 2, {0, 0}), first) << "each engine makes its own";
}

TEST(SceneArt, ATiledPictureRepeatsItsTileInBothDirections) {
  engine::Engine eng;
  auto tile = engine::LoadTexture("art/world/wall.png");
  auto tiled = TiledSpriteOf("art/world/wall.png", 3, 2, {0, 0});
  ASSERT_TRUE(tile && tiled && tiled->texture());
  const engine::Texture2D& big = *tiled->texture();
  const int tw = tile->width(), th = tile->height();
  ASSERT_EQ(big.width(), tw * 3);
  ASSERT_EQ(big.height(), th * 2);
  // Wrong pixels are counted and checked once, so a broken picture gives one failure instead of
  // one per pixel. With a tile 64 wide, x = 130 lies in the third copy and must match tile column
  // 130 % 64 = 2.
  int wrong = 0;
  for (int y = 0; y < big.height(); ++y)
    for (int x = 0; x < big.width(); ++x)
      if (big.GetPixel32(x, y) != tile->GetPixel32(x % tw, y % th)) ++wrong;
  EXPECT_EQ(wrong, 0);
}

TEST(SceneArt, AHouseRoomBuiltAgainKeepsNoSecondCopyOfItsPictures) {
  engine::Engine eng;
  game::content::RegisterHouseScenes();
  // Gives null when the wallpaper or its renderer is missing, which the fatal check after the
  // first load catches before two nulls could compare equal.
  auto load = [&] {
    engine::SceneManager::LoadScene("Room1_1");
    eng.ApplyPendingSceneLoad();
    eng.Frame(0.02);
    engine::GameObject* wall = engine::GameObject::Find("Wallpaper");
    auto* r = wall ? wall->GetComponent<engine::SpriteRenderer>() : nullptr;
    return r ? r->sprite() : nullptr;
  };
  engine::Sprite* wallpaper = load();
  ASSERT_NE(wallpaper, nullptr);
  const size_t assets = eng.GetModule<engine::AssetStore>().size();
  EXPECT_EQ(load(), wallpaper);
  // Both sizes are unsigned, so a store that shrank would wrap to a huge number and fail. The
  // limit divides whole numbers: 45 assets allow a growth of at most 3.
  const size_t grown = eng.GetModule<engine::AssetStore>().size() - assets;
  // Each build of the room used to add about three assets for every four it had (its whole art).
  EXPECT_LT(grown, assets / 10) << assets << " assets after the first build";
}

}  // namespace
