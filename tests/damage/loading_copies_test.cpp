// The loading screen's damaged copies, pixel for pixel: a digest over every copy the lists make
// pins the painted bytes, so a faster painter that changes a single byte of any copy shows here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "damage/gore_fixtures.h"
#include "damage/list_damages_sprites.h"
#include "damage/sprite_with_damage.h"

namespace {

using game::SpriteWithDamage;

// FNV-1a over bytes, 64 bits.
struct CopyDigest {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void Int(int v) { Bytes(&v, sizeof v); }
};

// A body whose channels and alpha run through many values, transparent in places.
std::shared_ptr<engine::Texture2D> PatternBody(int w, int h, int seed) {
  auto t = engine::Texture2D::Create(w, h, "body" + std::to_string(seed));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int v = x * 7 + y * 13 + seed * 31;
      const uint8_t a = (x + y + seed) % 7 == 0 ? 0 : static_cast<uint8_t>(255 - (x * y + seed) % 97);
      t->SetPixel32(x, y,
                    {static_cast<uint8_t>(v), static_cast<uint8_t>(v * 3 + x), static_cast<uint8_t>(y * 11 ^ x), a});
    }
  return t;
}

// A hole mask whose red falls from 255 at the rim to 0 in the middle.
std::shared_ptr<engine::Texture2D> GradientHole(int size) {
  auto t = engine::Texture2D::Create(size, size, "hole");
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - 0.5f * size, y + 0.5f - 0.5f * size) / (0.5f * size);
      t->SetPixel32(x, y, {static_cast<uint8_t>(std::min(255.0f, 255 * d * d)), 40, 200, 255});
    }
  return t;
}

// A blood decal with every kind of alpha: 0 at the corners, 255 in the middle, steps between.
std::shared_ptr<engine::Texture2D> SteppedBlood(int size) {
  auto t = engine::Texture2D::Create(size, size, "blood");
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - 0.5f * size, y + 0.5f - 0.5f * size) / (0.5f * size);
      const uint8_t a = d > 1 ? 0 : d < 0.3f ? 255 : static_cast<uint8_t>(255 * (1 - d) + (x * y) % 9);
      t->SetPixel32(x, y,
                    {static_cast<uint8_t>(120 + x * 5), static_cast<uint8_t>(y * 3), static_cast<uint8_t>(x ^ y), a});
    }
  return t;
}

class LoadingCopies : public goretest::GoreTest {
 protected:
  LoadingCopies() {
    hole = goretest::SpriteOf(GradientHole(24), "Hole");
    smallHole = goretest::SpriteOf(GradientHole(11), "SmallHole");
    wideMask = goretest::SpriteOf(goretest::HoleMask(64, 80, 20), "Wide");
    blood = goretest::SpriteOf(SteppedBlood(26), "Blood");
    // A part with three skins (one of another size), five damages combined in one group.
    auto combined = MakeList(0, {{64, 80}, {64, 80}, {32, 40}, {48, 60}});
    const engine::Vector2 at[] = {{10, 12}, {30.5f, 41.25f}, {60, 3}, {2, 77}, {33, 40}};
    for (int d = 0; d < 5; ++d) combined->damages.push_back(Damage("d" + std::to_string(d), at[d], hole, blood));
    combined->damages[2].slideToEdge = true;
    combined->damages[3].hole = smallHole.get();
    combined->damages[4].hole = nullptr;  // blood only
    combined->group = "arm";
    // A part whose damages stand alone, one of them through a mask laid over the whole sprite.
    auto alone = MakeList(4, {{64, 80}, {64, 80}});
    alone->damageAsGroup = true;
    alone->damages = {Damage("a", {20, 20}, hole, blood), Damage("b", {40, 60}, wideMask, blood),
                      Damage("c", {50, 10}, smallHole, nullptr)};
    lists = {combined, alone};
  }
  std::shared_ptr<game::ListDamagesSprites> MakeList(int seed, const std::vector<std::pair<int, int>>& sizes) {
    auto list = std::make_shared<game::ListDamagesSprites>();
    for (size_t i = 0; i < sizes.size(); ++i) {
      keep.push_back(goretest::SpriteOf(PatternBody(sizes[i].first, sizes[i].second, seed + static_cast<int>(i)),
                                        "Part" + std::to_string(seed + static_cast<int>(i))));
      if (i == 0)
        list->spriteSource = keep.back().get();
      else
        list->skins.push_back(keep.back().get());
    }
    return list;
  }
  static game::ParametersDamageSprites Damage(std::string id, engine::Vector2 at,
                                              const std::shared_ptr<engine::Sprite>& hole,
                                              const std::shared_ptr<engine::Sprite>& blood) {
    game::ParametersDamageSprites d;
    d.idDamage = std::move(id);
    d.positionPixels = at;
    d.hole = hole.get();
    d.blood = blood.get();
    return d;
  }
  uint64_t LoadAndDigest() {
    game::ScreenLoader loader;
    for (auto& list : lists) {
      list->OnStartLoad(loader);
      while (!list->OnStepLoad(loader)) {
      }
    }
    CopyDigest digest;
    for (const game::ObjectDamage& d : SpriteWithDamage::sprites()) {
      const std::string ids = d.GetListID();
      digest.Bytes(ids.data(), ids.size());
      const engine::Texture2D* t = d.sprite()->texture();
      digest.Int(t->width());
      digest.Int(t->height());
      digest.Bytes(t->GetPixels32().data(), t->GetPixels32().size() * sizeof(engine::Color32));
    }
    return digest.h;
  }
  std::shared_ptr<engine::Sprite> hole, smallHole, wideMask, blood;
  std::vector<std::shared_ptr<engine::Sprite>> keep;
  std::vector<std::shared_ptr<game::ListDamagesSprites>> lists;
};

TEST_F(LoadingCopies, EveryCopyKeepsItsPaintedBytes) {
  const uint64_t first = LoadAndDigest();
  EXPECT_EQ(SpriteWithDamage::sprites().size(), 4u * 31 + 2 * 3);
  for (const game::ObjectDamage& d : SpriteWithDamage::sprites())
    EXPECT_NE(d.sprite()->texture()->GetPixels32(), d.sourceSprite()->texture()->GetPixels32())
        << d.GetListID() << " of " << d.sourceSprite()->name() << " shows no damage";
  EXPECT_EQ(first, 0xca282b0bd97b1c77ull) << std::hex << first;
}

}  // namespace
