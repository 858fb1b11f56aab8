// The loading screen's damaged copies, pixel for pixel: a digest over every copy the lists make
// pins the painted bytes, so a faster painter that changes a single byte of any copy shows here;
// every version of the row blends against the rounding they all must share; and every version of
// the stamp sampler against the plain one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "damage/blend_rows.h"
#include "damage/gore_fixtures.h"
#include "damage/list_damages_sprites.h"
#include "damage/sprite_with_damage.h"
#include "damage/stamp_sampler.h"
#include "platform/core/random.h"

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

// Every pair of a channel and an alpha, laid as runs of 1 to 19 pixels with a pixel left between
// them: each version of the blends must give the plain formula's bytes and leave the gaps alone.
TEST(BlendRowsTest, EveryVersionMatchesTheRoundedFormulaOverEveryChannelAndAlpha) {
  constexpr uint32_t kPairs = 256 * 256;
  std::vector<engine::Color32> decal(kPairs), pixels(kPairs);
  for (uint32_t k = 0; k < kPairs; ++k) {
    const uint32_t hi = k >> 8, lo = k & 255;
    pixels[k] = {static_cast<uint8_t>(lo), static_cast<uint8_t>(lo * 7 + hi), static_cast<uint8_t>(255 - lo),
                 static_cast<uint8_t>(lo ^ hi)};
    decal[k] = {static_cast<uint8_t>(hi), static_cast<uint8_t>(hi * 3 + lo), static_cast<uint8_t>(lo * 5),
                static_cast<uint8_t>(hi)};
  }
  std::vector<game::BlendRun> runs;
  std::vector<engine::Color32> before;  // pixels laid out as the runs place them, gaps included
  for (uint32_t first = 0, length = 1; first < kPairs; length = length % 19 + 1) {
    const uint32_t n = std::min(length, kPairs - first);
    runs.push_back({static_cast<uint32_t>(before.size()), n, first});
    before.insert(before.end(), pixels.begin() + first, pixels.begin() + first + n);
    before.push_back({1, 2, 3, 4});
    first += n;
  }
  auto mix = [](uint32_t p, uint32_t d, uint32_t a) {
    return static_cast<uint8_t>((p * (255 - a) + d * a + 127) / 255);
  };
  for (const game::BlendRows& rows : game::BlendRows::Available()) {
    std::vector<engine::Color32> hole = before, blood = before;
    rows.hole(hole.data(), decal.data(), runs);
    rows.blood(blood.data(), decal.data(), runs);
    int wrong = 0;
    for (const game::BlendRun& r : runs) {
      for (uint32_t k = 0; k < r.count; ++k) {
        const engine::Color32 p = before[r.dst + k], d = decal[r.first + k];
        const engine::Color32 holed{p.r, p.g, p.b, static_cast<uint8_t>((p.a * d.r + 127) / 255)};
        const engine::Color32 bled{mix(p.r, d.r, d.a), mix(p.g, d.g, d.a), mix(p.b, d.b, d.a), p.a};
        wrong += !(hole[r.dst + k] == holed) + !(blood[r.dst + k] == bled);
      }
      const uint32_t gap = r.dst + r.count;
      wrong += !(hole[gap] == before[gap]) + !(blood[gap] == before[gap]);
    }
    EXPECT_EQ(wrong, 0) << rows.name;
  }
  EXPECT_STRNE(game::BlendRows::Fastest().name, "") << "the painters use one of the versions";
}

// Rows of stamps of many shapes (turned, scaled, mirrored, shrunk hard, narrow, wider than 64
// columns) over a decal with unchanging texels sprinkled in: every version must set the same bits,
// for each blend's notion of a changing texel, and hand out the same texel for every column that
// takes one.
TEST(StampSamplerTest, EveryVersionAnswersAsThePlainOne) {
  engine::Random random(7);
  const std::span<const game::StampSampler> versions = game::StampSampler::Available();
  int rows = 0, wrong = 0;
  for (int shapeNo = 0; shapeNo < 300; ++shapeNo) {
    // Some wide decals shrunk hard, where B / scale and B times the reciprocal floor apart.
    const bool shrunk = shapeNo % 8 == 3;
    const int w = shrunk ? 64 : random.Range(1, 41), h = shrunk ? 64 : random.Range(1, 41);
    std::vector<engine::Color32> decal(static_cast<size_t>(w * h));
    for (engine::Color32& c : decal) {
      const auto v = static_cast<uint8_t>(random.Range(0, 256));
      c = {random.Range(0, 4) == 0 ? uint8_t{255} : v, static_cast<uint8_t>(v ^ 0x5A), 9,
           random.Range(0, 4) == 0 ? uint8_t{0} : static_cast<uint8_t>(255 - v)};
    }
    const float turn = shapeNo % 3 == 0 ? 15.0f * random.Range(0, 24) : random.Range(0.0f, 360.0f);
    const float a = turn * 0.017453292f;
    const bool scaled = shapeNo % 4 == 1;
    const float hard = shapeNo % 16 == 3 ? 0.24f : 0.12f;
    const float sx = shrunk ? hard : scaled ? random.Range(-2.5f, 2.5f) : 1;
    const float sy = shrunk ? hard : scaled ? random.Range(0.1f, 3.0f) : 1;
    const game::StampRowShape shape{std::cos(a), std::sin(a), sx, sy, (w + 1) / 2, (h + 1) / 2, w, h};
    for (int r = 0; r < 6; ++r) {
      const float dy = static_cast<float>(random.Range(-40, 41));
      const int k0 = random.Range(-60, 10);
      const auto count = static_cast<uint32_t>(random.Range(1, 140));
      const size_t words = (count + 63) / 64, room = (count + 7) / 8 * 8;
      std::vector<engine::Color32> plainOut(room);
      std::vector<uint64_t> plainBits(words, ~uint64_t{0}), takes(words);
      // Under the blend that changes the texture with every texel, the bits say which columns take one.
      versions[0].any(shape, dy, k0, count, decal.data(), plainOut.data(), takes.data());
      for (int blend = 0; blend < 3; ++blend) {
        auto row = [blend](const game::StampSampler& v) { return blend == 0 ? v.hole : blend == 1 ? v.blood : v.any; };
        std::fill(plainOut.begin(), plainOut.end(), engine::Color32{1, 2, 3, 4});
        row(versions[0])(shape, dy, k0, count, decal.data(), plainOut.data(), plainBits.data());
        for (const game::StampSampler& v : versions.subspan(1)) {
          std::vector<engine::Color32> out(room);
          std::vector<uint64_t> bits(words, ~uint64_t{0});
          row(v)(shape, dy, k0, count, decal.data(), out.data(), bits.data());
          for (uint32_t k = 0; k < count; ++k) {
            const bool set = (bits[k / 64] >> (k % 64)) & 1, plainSet = (plainBits[k / 64] >> (k % 64)) & 1;
            const bool took = (takes[k / 64] >> (k % 64)) & 1;
            wrong += set != plainSet || (took && !(out[k] == plainOut[k]));
          }
          for (size_t word = 0; word < words; ++word)
            wrong += count < (word + 1) * 64 && (bits[word] >> (count % 64)) != 0;
        }
        ++rows;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "over " << rows << " rows";
  EXPECT_STRNE(game::StampSampler::Fastest().name, "") << "the painters use one of the versions";
}

}  // namespace
