// The damaged-sprite registry: every combination of a list's damages in order, the hit-time lookup,
// the capacity, and the painters' stamps and blends.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "damage/entry_index.h"
#include "damage/gore_fixtures.h"
#include "damage/list_damages_sprites.h"
#include "damage/sprite_with_damage.h"
#include "platform/core/log.h"

namespace {

using game::ListDamagesSprites;
using game::ObjectDamage;
using game::SpriteWithDamage;
using goretest::GoreTest;

constexpr engine::Color32 kFlesh{180, 120, 110, 255};

// Three damages a, b, c on a 64×64 body with two skins; each hole a 9-pixel disc.
class DamageList : public GoreTest {
 protected:
  DamageList() {
    body = goretest::SpriteOf(goretest::Solid(64, 64, kFlesh), "Body");
    skin1 = goretest::SpriteOf(goretest::Solid(64, 64, {90, 140, 90, 255}), "Skin1");
    skin2 = goretest::SpriteOf(goretest::Solid(32, 32, {90, 90, 140, 255}), "Skin2");
    hole = goretest::SpriteOf(goretest::HoleMask(12, 12, 4.5f), "Hole");
    list = std::make_shared<ListDamagesSprites>();
    list->spriteSource = body.get();
    list->skins = {skin1.get(), skin2.get()};
    const char* ids[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      game::ParametersDamageSprites d;
      d.idDamage = ids[i];
      d.hole = hole.get();
      d.positionPixels = {at[i].x, at[i].y};
      list->damages.push_back(d);
    }
  }
  void Load() {
    game::ScreenLoader loader;
    list->OnStartLoad(loader);
    EXPECT_FLOAT_EQ(list->Progress(), 0);
    EXPECT_FALSE(list->OnStepLoad(loader));
    EXPECT_EQ(loader.currentObject, "12 : 12");
    EXPECT_FALSE(list->OnStepLoad(loader));
    EXPECT_TRUE(list->OnStepLoad(loader));
    EXPECT_FLOAT_EQ(list->Progress(), 1);
  }
  // Alpha of the body copy at a damage position (positions count rows from the top edge).
  static int AlphaAt(const engine::Sprite* s, engine::Vector2 p) {
    const engine::Texture2D* t = s->texture();
    return t->GetPixel32(static_cast<int>(p.x), t->height() - static_cast<int>(p.y)).a;
  }
  std::shared_ptr<engine::Sprite> body, skin1, skin2, hole;
  std::shared_ptr<ListDamagesSprites> list;
  const engine::Vector2 at[3] = {{12, 12}, {32, 32}, {50, 50}};
};

TEST_F(DamageList, EveryCombinationIsMadeInOrderForTheSourceAndEachSkin) {
  Load();
  const auto& reg = SpriteWithDamage::sprites();
  ASSERT_EQ(reg.size(), 21u);  // 3 sprites × (2^3 − 1)
  // The source's entries come in the order a; b, ab; c, ac, bc, abc within each damage step.
  std::vector<std::string> bodyLists;
  for (const ObjectDamage& d : reg)
    if (d.source.Get() == body.get()) bodyLists.push_back(d.GetListID());
  EXPECT_EQ(bodyLists, (std::vector<std::string>{"[a]", "[b]", "[a][b]", "[c]", "[a][c]", "[b][c]", "[a][b][c]"}));

  const ObjectDamage* ac = nullptr;
  for (const ObjectDamage& d : reg)
    if (d.source.Get() == body.get() && d.GetListID() == "[a][c]") ac = &d;
  ASSERT_NE(ac, nullptr);
  EXPECT_EQ(AlphaAt(ac->sprite(), at[0]), 0);
  EXPECT_EQ(AlphaAt(ac->sprite(), at[1]), 255) << "the [a, c] copy shows nothing of b";
  EXPECT_EQ(AlphaAt(ac->sprite(), at[2]), 0);
  EXPECT_EQ(body->texture()->GetPixel32(12, 52).a, 255) << "the source stays undamaged";
  EXPECT_EQ(SpriteWithDamage::GetSourceSprite(ac->sprite()), body.get());
  EXPECT_EQ(SpriteWithDamage::GetSourceSprite(body.get()), body.get());

  // A second pass finds everything made.
  list->OnStartLoad(*std::make_unique<game::ScreenLoader>());
  game::ScreenLoader again;
  while (!list->OnStepLoad(again)) {
  }
  EXPECT_EQ(SpriteWithDamage::sprites().size(), 21u);
}

TEST_F(DamageList, LookupsGoOneDamageFurtherAndKeepWhatIsShown) {
  Load();
  engine::Sprite* a = list->GetSprite(body.get(), "a");
  ASSERT_NE(a, body.get());
  EXPECT_EQ(SpriteWithDamage::GetDamage(a)->GetListID(), "[a]");
  EXPECT_EQ(list->GetSprite(a, "a"), a) << "a damage already shown changes nothing";
  engine::Sprite* ab = list->GetSprite(a, "b");
  EXPECT_EQ(SpriteWithDamage::GetDamage(ab)->GetListID(), "[a][b]");
  engine::Sprite* abc = list->GetSprite(ab, "c");
  EXPECT_EQ(SpriteWithDamage::GetDamage(abc)->GetListID(), "[a][b][c]");
  EXPECT_EQ(list->GetSprite(abc, "x"), abc) << "an id the list does not hold";
  // A skin's copies follow the skin, and a stranger sprite is left alone.
  engine::Sprite* skinB = list->GetSprite(skin2.get(), "b");
  EXPECT_EQ(SpriteWithDamage::GetDamage(skinB)->source.Get(), skin2.get());
  auto stranger = goretest::SpriteOf(goretest::Solid(8, 8, kFlesh), "Stranger");
  EXPECT_EQ(list->GetSprite(stranger.get(), "a"), stranger.get());
}

// Ids and groups are compared trimmed of blanks at either end (spaces, tabs, line ends), never
// inside: a padded id finds the copies of the bare one, and a second Create of it makes nothing.
TEST_F(GoreTest, IdsAndGroupsAreComparedWithoutTheirOuterBlanks) {
  auto body = goretest::SpriteOf(goretest::Solid(16, 16, kFlesh), "Body");
  auto paint = [](engine::Texture2D& t, engine::Vector2) { t.SetPixel32(1, 1, {0, 0, 0, 0}); };
  ASSERT_TRUE(SpriteWithDamage::Create(body.get(), " \tlegs\r\n", "\v knee \f", paint, {}));
  const ObjectDamage& entry = SpriteWithDamage::sprites().at(0);
  EXPECT_EQ(entry.GetListID(), "[knee]");
  EXPECT_EQ(entry.group, "legs");
  EXPECT_FALSE(SpriteWithDamage::Create(body.get(), "legs", "knee", paint, {})) << "already made";
  EXPECT_TRUE(entry.CheckID("  knee\t"));
  EXPECT_FALSE(entry.CheckID("kn ee"));
  EXPECT_EQ(SpriteWithDamage::GetSprite(body.get(), " knee ", "\tlegs"), entry.sprite());
  EXPECT_TRUE(SpriteWithDamage::Create(body.get(), "legs", " \t ", paint, {})) << "an id of blanks is the empty id";
  EXPECT_EQ(SpriteWithDamage::sprites().back().GetListID(), "[knee][]");
}

TEST_F(DamageList, DamageAsGroupMakesOneCopyPerDamageAndTheFirstDamageStays) {
  list->damageAsGroup = true;
  list->skins.clear();
  Load();
  EXPECT_EQ(SpriteWithDamage::sprites().size(), 3u);
  engine::Sprite* a = list->GetSprite(body.get(), "a");
  ASSERT_NE(a, body.get());
  EXPECT_EQ(list->GetSprite(a, "b"), a);
}

TEST_F(GoreTest, AnEmptyListIsDoneAtOnce) {
  ListDamagesSprites list;
  game::ScreenLoader loader;
  list.OnStartLoad(loader);
  EXPECT_TRUE(list.OnStepLoad(loader));
  EXPECT_FLOAT_EQ(list.Progress(), 1);
  EXPECT_TRUE(SpriteWithDamage::sprites().empty());
}

// The registry's index by instance id: thousands of entries over ids that collide in the table,
// with 0 and negative ids among them, and the table grown twice on the way; every id must give
// back exactly its own entries in the order they were added.
TEST(EntryIndexTest, EveryIdGivesBackItsEntriesInOrderThroughGrowth) {
  game::EntryIndex index;
  std::map<int32_t, std::vector<uint32_t>> expected;
  for (uint32_t entry = 0; entry < 6000; ++entry) {
    const int32_t id = static_cast<int32_t>((entry * 7919u) % 2500u) * 1024 - 1200 * 1024;  // same low bits
    index.Add(id, entry);
    expected[id].push_back(entry);
  }
  int wrong = 0;
  for (const auto& [id, entries] : expected) {
    std::vector<uint32_t> got;
    for (uint32_t i = index.First(id); i != game::EntryIndex::kNone && got.size() <= entries.size(); i = index.Next(i))
      got.push_back(i);
    wrong += got != entries;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(index.First(12345), game::EntryIndex::kNone) << "an id never added";
  index.Clear();
  EXPECT_EQ(index.First(expected.begin()->first), game::EntryIndex::kNone) << "cleared";
}

TEST_F(GoreTest, TheRegistryStopsAt512WithTheWarningAndCreateStillSucceeds) {
  auto s = goretest::SpriteOf(goretest::Solid(2, 2, kFlesh), "S");
  for (int i = 0; i < SpriteWithDamage::maxSprites; ++i)
    SpriteWithDamage::AddDamage(ObjectDamage(s.get(), s.get(), "", "x"));
  engine::LogCapture log;
  auto other = goretest::SpriteOf(goretest::Solid(2, 2, kFlesh), "T");
  EXPECT_TRUE(SpriteWithDamage::Create(other.get(), "y", nullptr, {0, 0}));
  EXPECT_EQ(SpriteWithDamage::sprites().size(), 512u);
  EXPECT_EQ(log.Count("SpriteWithDamage: Превышение кол-ва спрайтов;\n Кол-во спрайтов должно быть меньше 512"), 1);
  EXPECT_EQ(SpriteWithDamage::GetSprite(other.get(), "y", ""), other.get()) << "nothing was kept to swap in";
}

TEST_F(GoreTest, ACopiedIdListKeepsEveryIdAndDropsOnlyTheDuplicate) {
  ObjectDamage old(nullptr, nullptr, " g ", " a ");
  old.listID = {"a", "b", "c"};
  engine::LogCapture log;
  ObjectDamage next(nullptr, nullptr, "g", "b", old);
  EXPECT_EQ(next.listID, (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(log.Count("#512484 ObjectDamage:\nИдентификатор уже существует - b"), 1);
  EXPECT_EQ(old.group, "g");
  EXPECT_TRUE(old.CheckID(" b"));
}

// ---- painters ----

int ChangedPixels(const engine::Texture2D& a, const engine::Texture2D& b) {
  int n = 0;
  for (size_t i = 0; i < a.GetPixels32().size(); ++i) n += !(a.GetPixels32()[i] == b.GetPixels32()[i]);
  return n;
}

TEST_F(GoreTest, AStampTouchesOnlyTheDecalsInnerPixelsAndStaysInsideTheTexture) {
  auto target = goretest::Solid(64, 64, kFlesh);
  auto before = target->Clone();
  auto mask = goretest::Solid(16, 16, {0, 0, 0, 255});  // cuts every pixel it covers
  SpriteWithDamage::AddHoleTexture(*target, *mask, 32, 32, 0);
  EXPECT_EQ(ChangedPixels(*target, *before), 15 * 15);

  struct Case {
    float x, y, rotate, scale;
  } cases[] = {{0, 0, 0, 1}, {63, 0, 45, 1}, {0, 64, 30, 2}, {64, 64, 90, 0.5f}, {-500, 900, 10, 1}, {1e30f, 5, 0, 1}};
  for (const Case& c : cases) {
    auto t = goretest::Solid(64, 64, kFlesh);
    SpriteWithDamage::AddHoleTexture(*t, *mask, c.x, c.y, c.rotate, c.scale, c.scale);
    EXPECT_LE(ChangedPixels(*t, *before), 15 * 15 * 4 + 64) << c.x << "," << c.y;
  }
}

TEST_F(GoreTest, ANonSquareMaskCoversTheWholeSpriteWhereverTheDamageIs) {
  auto body = goretest::SpriteOf(goretest::Solid(64, 32, kFlesh), "Body");
  auto mask = goretest::SpriteOf(goretest::HoleMask(64, 32, 10), "Wide");
  ListDamagesSprites list;
  list.spriteSource = body.get();
  game::ParametersDamageSprites d;
  d.idDamage = "a";
  d.hole = mask.get();
  d.positionPixels = {3, 3};
  list.damages = {d};
  game::ScreenLoader loader;
  list.OnStartLoad(loader);
  EXPECT_TRUE(list.OnStepLoad(loader));
  EXPECT_EQ(list.currentAngle(), 0);
  const engine::Texture2D* copy = SpriteWithDamage::sprites().at(0).sprite()->texture();
  EXPECT_EQ(copy->GetPixel32(32, 16).a, 0) << "the centre is cut";
  EXPECT_EQ(copy->GetPixel32(3, 29).a, 255) << "the damage position is not";
}

TEST(GoreBlends, HoleScalesAlphaByRedAndBloodNeverChangesTransparency) {
  const engine::Color tex{0.2f, 0.4f, 0.6f, 0.8f};
  EXPECT_FLOAT_EQ(SpriteWithDamage::OverlayHole(tex, {0.5f, 1, 1, 1}).a, 0.4f);
  EXPECT_EQ(SpriteWithDamage::OverlayBlood(tex, {1, 0, 0, 0}), tex);
  const engine::Color half = SpriteWithDamage::OverlayBlood(tex, {1, 0, 0, 0.5f});
  EXPECT_FLOAT_EQ(half.r, 0.6f);
  EXPECT_FLOAT_EQ(half.a, 0.8f);
}

TEST_F(GoreTest, ColourFillsTransparencyAndBlendsUnderTranslucentPixels) {
  auto t = goretest::Solid(2, 1, {0, 0, 0, 0});
  t->SetPixel32(1, 0, {255, 255, 255, 255});
  auto decal = goretest::Solid(2, 1, {255, 0, 0, 255});
  const uint64_t before = t->updateCount();
  SpriteWithDamage::AddColorInsteadAlpha(*t, *decal);
  EXPECT_EQ(t->GetPixel32(0, 0), engine::Color32(255, 0, 0, 255));
  EXPECT_EQ(t->GetPixel32(1, 0), engine::Color32(255, 255, 255, 255)) << "an opaque pixel keeps its colour";
  EXPECT_GT(t->updateCount(), before);
}

TEST_F(GoreTest, SlideOnEdgeStopsOnTheLastOpaquePixelAndNeverLeavesTheTexture) {
  // An opaque disc of radius 10 in the middle of a 40×40 texture.
  auto t = goretest::Solid(40, 40, {0, 0, 0, 0});
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if ((x - 20) * (x - 20) + (y - 20) * (y - 20) <= 100) t->SetPixel32(x, y, kFlesh);
  t->set_wrapMode(engine::TextureWrapMode::Repeat);
  const engine::Vector2 p = SpriteWithDamage::SlideOnEdge({24, 20}, *t, 1);
  EXPECT_NEAR(p.x, 30, 1);
  EXPECT_NEAR(p.y, 20, 1);
  // A pixel beyond the edge would wrap around onto opaque pixels: the walk must stop at the edge.
  auto band = goretest::Solid(8, 8, {0, 0, 0, 0});
  for (int y = 0; y < 8; ++y) band->SetPixel32(0, y, kFlesh);
  const engine::Vector2 q = SpriteWithDamage::SlideOnEdge({6, 4}, *band, 1);
  EXPECT_EQ(q, engine::Vector2(6, 4)) << "nothing opaque lies outwards inside the texture";
  EXPECT_EQ(SpriteWithDamage::SlideOnEdge({0, 4}, *band, 1), engine::Vector2(0, 4)) << "x outside [1, W)";
}

}  // namespace

namespace {

// The stamp written out plainly, pixel by pixel over the whole square around the centre.
void ReferenceStamp(engine::Texture2D& texture, const engine::Texture2D& decal, float cx, float cy, float rotate,
                    float sx, float sy) {
  goretest::PlainStamp(texture.width(), texture.height(), decal.width(), decal.height(), cx, cy, rotate, sx, sy,
                       [&](int x, int y, int e, int f) { texture.SetPixel32(x, y, decal.GetPixel32(e, f)); });
}

engine::Color TakeDecal(engine::Color, engine::Color decal) { return decal; }

// A hole mask and a blood decal whose changing texels are a small blob off the centre (the rest
// red 255, or transparent): each blend must change exactly the pixels the plain loop lays a blob
// texel on, by the 8-bit formula, at any turn, scale and place.
TEST_F(GoreTest, AHoleOrBloodStampChangesJustThePixelsItsChangingTexelsLandOn) {
  auto hole = goretest::Solid(16, 16, {255, 255, 255, 255});
  auto blood = goretest::Solid(16, 16, {200, 10, 10, 0});
  for (int f = 9; f <= 13; ++f)
    for (int e = 2; e <= 5; ++e) {
      hole->SetPixel32(e, f, {static_cast<uint8_t>(e * 30 + f), 0, 0, 255});
      blood->SetPixel32(e, f, {200, static_cast<uint8_t>(e * 20), 10, static_cast<uint8_t>(40 + f * 15)});
    }
  auto body = [] {
    auto t = goretest::Solid(40, 40, {0, 0, 0, 0});
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        t->SetPixel32(
            x, y, {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 6), 77, static_cast<uint8_t>(255 - x - y)});
    return t;
  };
  auto mix = [](uint8_t p, uint8_t d, uint8_t a) { return static_cast<uint8_t>((p * (255 - a) + d * a + 127) / 255); };
  struct Case {
    float cx, cy, rotate, sx, sy;
  } cases[] = {{20, 20, 0, 1, 1},  {20, 20, 15, 1, 1},       {19.5f, 21.2f, 135, 1, 1}, {2, 38, 250, 1, 1},
               {37, 4, 270, 1, 1}, {20, 20, 33, 1.7f, 0.6f}, {20, 20, 200, -1, 1},      {20, 20, 300, 0.24f, 0.24f}};
  for (const Case& c : cases) {
    auto expected = body(), holed = body(), bled = body();
    auto expectedBlood = body();
    goretest::PlainStamp(40, 40, 16, 16, c.cx, c.cy, c.rotate, c.sx, c.sy, [&](int x, int y, int e, int f) {
      const engine::Color32 p = expected->GetPixel32(x, y), m = hole->GetPixel32(e, f), b = blood->GetPixel32(e, f);
      expected->SetPixel32(x, y, {p.r, p.g, p.b, static_cast<uint8_t>((p.a * m.r + 127) / 255)});
      expectedBlood->SetPixel32(x, y, {mix(p.r, b.r, b.a), mix(p.g, b.g, b.a), mix(p.b, b.b, b.a), p.a});
    });
    SpriteWithDamage::AddHoleTexture(*holed, *hole, c.cx, c.cy, c.rotate, c.sx, c.sy);
    SpriteWithDamage::AddDecal(*bled, *blood, &SpriteWithDamage::OverlayBlood, c.cx, c.cy, c.rotate, c.sx, c.sy);
    EXPECT_EQ(ChangedPixels(*holed, *expected), 0) << c.cx << "," << c.cy << " turned " << c.rotate;
    EXPECT_EQ(ChangedPixels(*bled, *expectedBlood), 0) << c.cx << "," << c.cy << " turned " << c.rotate;
    EXPECT_GT(ChangedPixels(*holed, *body()), 0)
        << "the blob lands somewhere: " << c.cx << "," << c.cy << " turned " << c.rotate;
  }
}

TEST_F(GoreTest, TheStampLandsEveryDecalTexelWhereThePlainLoopPutsIt) {
  // Every texel its own colour, so a misplaced one shows.
  auto decal = engine::Texture2D::Create(13, 9, "decal");
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 13; ++x)
      decal->SetPixel32(x, y, {static_cast<uint8_t>(x * 19), static_cast<uint8_t>(y * 27), 99, 255});
  struct Case {
    float cx, cy, rotate, sx, sy;
  } cases[] = {{20, 20, 0, 1, 1},
               {20.5f, 19.3f, 30, 1, 1},
               {3, 37, 45, 1, 1},
               {31, 2, 90, 1, 1},
               {17, 23, 137, 2, 2},
               {24, 16, 200, 0.5f, 0.5f},
               {12, 30, 315, 1.5f, 0.7f},
               {20, 20, 10, -1, 1},
               {39, 39, 60, 1, 1},
               {0, 0, 0, 3, 3},
               // Far larger than the texture: stamped through its window alone.
               {20, 20, 30, 8, 8},
               {5, 35, 200, 6, 5}};
  for (const Case& c : cases) {
    auto expected = goretest::Solid(40, 40, {0, 0, 0, 0});
    auto actual = goretest::Solid(40, 40, {0, 0, 0, 0});
    ReferenceStamp(*expected, *decal, c.cx, c.cy, c.rotate, c.sx, c.sy);
    SpriteWithDamage::AddDecal(*actual, *decal, &TakeDecal, c.cx, c.cy, c.rotate, c.sx, c.sy);
    EXPECT_EQ(ChangedPixels(*actual, *expected), 0)
        << c.cx << "," << c.cy << " turned " << c.rotate << " scaled " << c.sx;
  }
  // A wide decal shrunk hard: B / scale and B times the reciprocal of scale floor to different decal
  // columns here (B = -6 at 0.24), and the stamp must take the quotient's.
  auto wide = engine::Texture2D::Create(64, 64, "wide");
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      wide->SetPixel32(x, y, {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 7, 255});
  for (float scale : {0.12f, 0.24f}) {
    auto expected = goretest::Solid(40, 40, {0, 0, 0, 0});
    auto actual = goretest::Solid(40, 40, {0, 0, 0, 0});
    ReferenceStamp(*expected, *wide, 20, 20, 0, scale, scale);
    SpriteWithDamage::AddDecal(*actual, *wide, &TakeDecal, 20, 20, 0, scale, scale);
    EXPECT_EQ(ChangedPixels(*actual, *expected), 0) << "scaled " << scale;
  }
}

}  // namespace
