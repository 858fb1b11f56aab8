// The zombie content's own loading copies against a plain model: the combinations each part's list
// must register, in their order, and every copy's pixels as the straightforward per-pixel stamp
// (hole, then blood, at each of its wounds in turn) paints them onto the undamaged skin. Built from
// the shipped art, so a change to the art changes nothing here; a faster painter or copier that
// moves a single byte of any copy fails it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/zombies/zombie_damage_lists.h"
#include "damage/gore_fixtures.h"
#include "damage/list_damages_sprites.h"
#include "damage/sprite_with_damage.h"

namespace {

using game::SpriteWithDamage;

enum class ModelBlend { Hole, Blood };

// The plain stamp with the blends in 8-bit, rounded to nearest.
void ModelStamp(engine::PixelArray& px, int W, int H, const engine::Texture2D& decal, float cx, float cy, float rotate,
                ModelBlend blend) {
  goretest::PlainStamp(W, H, decal.width(), decal.height(), cx, cy, rotate, 1, 1, [&](int x, int y, int e, int f) {
    engine::Color32& p = px[static_cast<size_t>(y) * W + x];
    const engine::Color32 q = decal.GetPixel32(e, f);
    if (blend == ModelBlend::Hole) {
      p.a = static_cast<uint8_t>((p.a * q.r + 127) / 255);
    } else {
      auto mix = [&](uint8_t c, uint8_t d) { return static_cast<uint8_t>((c * (255 - q.a) + d * q.a + 127) / 255); };
      p = {mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), p.a};
    }
  });
}

// One expected entry: the skin it copies (0 the list's source) and the wounds it shows, in order.
struct ModelEntry {
  const game::ListDamagesSprites* list;
  size_t skin;
  std::vector<size_t> wounds;
};

// The order the registry grows in: per wound, per skin, the wound alone and then every earlier
// combination of that skin with the wound added.
std::vector<ModelEntry> ModelRegistry(const std::vector<game::ListDamagesSprites*>& lists) {
  std::vector<ModelEntry> out;
  for (const game::ListDamagesSprites* l : lists)
    for (size_t m = 0; m < l->damages.size(); ++m)
      for (size_t k = 0; k <= l->skins.size(); ++k) {
        const size_t before = out.size();
        out.push_back({l, k, {m}});
        for (size_t e = 0; e < before; ++e)
          if (out[e].list == l && out[e].skin == k) {
            ModelEntry grown = out[e];
            grown.wounds.push_back(m);
            out.push_back(grown);
          }
      }
  return out;
}

class ShippedZombieCopies : public goretest::GoreTest {};

TEST_F(ShippedZombieCopies, EveryCopyIsTheModelsCombinationWithTheModelsPixels) {
  const std::vector<game::ListDamagesSprites*> lists = game::content::ZombieDamageLists();
  ASSERT_FALSE(lists.empty());
  game::content::EnsureZombieDamageCopies();
  const std::vector<ModelEntry> model = ModelRegistry(lists);
  const std::vector<game::ObjectDamage>& made = SpriteWithDamage::sprites();
  ASSERT_EQ(made.size(), model.size());
  int wrongPixels = 0, undamaged = 0;
  for (size_t n = 0; n < model.size(); ++n) {
    const ModelEntry& m = model[n];
    const game::ListDamagesSprites& l = *m.list;
    engine::Sprite* skin = m.skin == 0 ? l.spriteSource.Get() : l.skins[m.skin - 1].Get();
    ASSERT_TRUE(skin && skin->texture());
    const game::ObjectDamage& d = made[n];
    std::vector<std::string> ids;
    for (size_t w : m.wounds) ids.push_back(l.damages[w].idDamage);
    ASSERT_EQ(d.listID, ids) << "entry " << n;
    ASSERT_EQ(d.group, l.group) << "entry " << n;
    ASSERT_EQ(d.sourceSprite(), skin) << "entry " << n;
    ASSERT_TRUE(d.sprite() && d.sprite()->texture());
    // Each list's wounds turn 15 degrees a skin and six skins a wound from where its load began.
    const int steps = static_cast<int>(l.skins.size());
    const int start = ((l.currentAngle() - 15 * steps * static_cast<int>(l.damages.size())) % 360 + 360) % 360;
    const engine::Texture2D& src = *skin->texture();
    const engine::Texture2D& first = *l.spriteSource->texture();
    engine::PixelArray px = src.GetPixels32();
    for (size_t w : m.wounds) {
      const game::ParametersDamageSprites& p = l.damages[w];
      const float angle =
          static_cast<float>((start + 15 * (steps * static_cast<int>(w) + static_cast<int>(m.skin))) % 360);
      const float x = m.skin == 0 ? p.positionPixels.x : std::floor(p.positionPixels.x / first.width() * src.width());
      const float y = m.skin == 0 ? p.positionPixels.y : std::floor(p.positionPixels.y / first.height() * src.height());
      ASSERT_FALSE(p.slideToEdge);
      if (const engine::Sprite* hole = p.hole.Get()) {
        ASSERT_EQ(hole->texture()->width(), hole->texture()->height()) << "the model turns square masks only";
        ModelStamp(px, src.width(), src.height(), *hole->texture(), x, y, angle, ModelBlend::Hole);
      }
      if (const engine::Sprite* blood = p.blood.Get())
        ModelStamp(px, src.width(), src.height(), *blood->texture(), x, y, angle, ModelBlend::Blood);
    }
    undamaged += px == src.GetPixels32();
    const engine::PixelArray& got = d.sprite()->texture()->GetPixels32();
    ASSERT_EQ(got.size(), px.size());
    if (!std::equal(px.begin(), px.end(), got.begin())) {
      ++wrongPixels;
      ADD_FAILURE() << "entry " << n << " " << d.GetListID() << " of " << skin->name() << " differs from the model";
    }
  }
  EXPECT_EQ(wrongPixels, 0);
  EXPECT_EQ(undamaged, 0) << "every wound lands on its sprite";
}

}  // namespace
