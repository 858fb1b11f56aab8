// Pixel tests of the software backend: where sprites land, how they are turned, mirrored, scaled
// and tinted, and in which order they are drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/sorting.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using engine::Color;
using engine::Color32;

constexpr Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

// 20x10: left half red, right half green, so turns and mirrors show.
std::shared_ptr<engine::Texture2D> TwoTone() {
  auto t = engine::Texture2D::Create(20, 10, "twotone");
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) t->SetPixel32(x, y, x < 10 ? kRed : kGreen);
  t->set_filterMode(engine::FilterMode::Point);
  t->Apply();
  return t;
}

TEST_F(RenderFixture, SpriteLandsOnItsPixels) {
  // Centre pivot at world (0,0) = output centre (100, 50): covers x 90..109, y 45..54.
  AddSprite(Solid(20, 10, kRed), {0, 0});
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), kRed);
  EXPECT_EQ(Px(90, 45), kRed);
  EXPECT_EQ(Px(109, 54), kRed);
  EXPECT_EQ(Px(89, 50), kBlack);
  EXPECT_EQ(Px(110, 50), kBlack);
  EXPECT_EQ(Px(100, 44), kBlack);
  EXPECT_EQ(Px(100, 55), kBlack);
}

TEST_F(RenderFixture, PivotAndCameraPlaceTheSprite) {
  // Bottom-left pivot at world (0.2, 0.1) with the camera moved 0.5 right: the sprite's corner sits
  // at output (100 + 20 - 50, 50 + 10) = (70, 60).
  AddSprite(Solid(20, 10, kBlue), {0.2f, 0.1f}, {0, 0});
  camObj->transform()->SetPosition({0.5f, 0, -10});
  eng.Frame(0.016);
  EXPECT_EQ(Px(70, 60), kBlue);
  EXPECT_EQ(Px(89, 69), kBlue);
  EXPECT_EQ(Px(69, 60), kBlack);
  EXPECT_EQ(Px(70, 59), kBlack);
  EXPECT_EQ(Px(90, 60), kBlack);
}

struct PoseCase {
  const char* name;
  float degrees;
  engine::Vector2 scale;
  bool flipX, flipY;
  // Expected colours at output points (screen coordinates).
  struct Probe {
    int x, y;
    Color32 c;
  };
  std::vector<Probe> probes;
};

class PoseTest : public RenderFixture, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PoseTest, LandsOnExpectedPixels) {
  const PoseCase& pc = GetParam();
  auto* r = AddSprite(TwoTone(), {0, 0});
  r->transform()->SetLocalEulerZ(pc.degrees);
  r->transform()->SetLocalScale({pc.scale.x, pc.scale.y, 1});
  r->set_flipX(pc.flipX);
  r->set_flipY(pc.flipY);
  eng.Frame(0.016);
  EXPECT_EQ(render().lastFrameStats().copies, 1) << "rotation and axis scale take the copy path";
  for (const auto& p : pc.probes) EXPECT_EQ(Px(p.x, p.y), p.c) << pc.name << " at " << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Poses, PoseTest,
    ::testing::Values(PoseCase{"plain", 0, {1, 1}, false, false, {{95, 50, kRed}, {105, 50, kGreen}, {89, 50, kBlack}}},
                      // Counter-clockwise quarter turn: the left (red) half goes down, the sprite stands 20 tall.
                      PoseCase{"turned90",
                               90,
                               {1, 1},
                               false,
                               false,
                               {{100, 43, kRed},
                                {100, 57, kGreen},
                                {100, 41, kRed},
                                {100, 58, kGreen},
                                {100, 38, kBlack},
                                {100, 61, kBlack},
                                {94, 50, kBlack},
                                {106, 50, kBlack}}},
                      PoseCase{"flipX", 0, {1, 1}, true, false, {{95, 50, kGreen}, {105, 50, kRed}}},
                      PoseCase{"negativeScaleX", 0, {-1, 1}, false, false, {{95, 50, kGreen}, {105, 50, kRed}}},
                      PoseCase{"scaled2x",
                               0,
                               {2, 1},
                               false,
                               false,
                               {{81, 50, kRed}, {118, 50, kGreen}, {79, 50, kBlack}, {120, 50, kBlack}}},
                      PoseCase{"turned180", 180, {1, 1}, false, false, {{95, 50, kGreen}, {105, 50, kRed}}},
                      // Flipped and turned: mirror first (green left), then a quarter turn puts green at the bottom.
                      PoseCase{"flipXturned90", 90, {1, 1}, true, false, {{100, 43, kGreen}, {100, 57, kRed}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Everything at once, at an angle that is not a quarter turn: mirrored (green left), stretched to
// 40 pixels, turned 30° counter-clockwise and tinted half green. A point (x, 0) of the sprite lands
// at (100 + x cos 30°, 50 + x sin 30°) on the output (Px counts rows from the bottom).
TEST_F(RenderFixture, TurnedScaledFlippedTintedSpriteLandsOnItsPixels) {
  auto* r = AddSprite(TwoTone(), {0, 0});
  r->transform()->SetLocalEulerZ(30);
  r->transform()->SetLocalScale({2, 1, 1});
  r->set_flipX(true);
  r->set_color({1, 0.5f, 1, 1});
  eng.Frame(0.016);
  const Color32 left = Px(90, 44), right = Px(110, 56);  // sprite x = -12 and +12
  EXPECT_EQ(left.r, 0);
  EXPECT_NEAR(left.g, 128, 1) << "the mirrored green half, tinted";
  EXPECT_EQ(left.b, 0);
  EXPECT_EQ(right, kRed) << "the mirrored red half; the tint keeps red";
  EXPECT_EQ(Px(122, 63), kBlack) << "past the stretched end (sprite x = +25)";
  EXPECT_EQ(Px(96, 57), kBlack) << "above the turned sprite (sprite y = +8)";
  EXPECT_EQ(Px(104, 43), kBlack) << "below the turned sprite (sprite y = -8)";
}

// A turned sprite keeps its whole size: its sine and cosine must not shave the 20 x 10 pixels to
// 19 x 9 (about 15 % of the area) on the way to whole pixels. It lights the pixels whose centres
// the turned rectangle covers (218 at 45 degrees about a pixel corner, 200 at most other turns).
TEST_F(RenderFixture, TurnedSpritesKeepTheirArea) {
  auto* r = AddSprite(Solid(20, 10, kRed), {0, 0});
  for (float degrees : {17.0f, 30.0f, 45.0f, 123.0f, 200.0f, 333.0f}) {
    SCOPED_TRACE(degrees);
    r->transform()->SetLocalEulerZ(degrees);
    eng.Frame(0.016);
    const float c = std::cos(degrees * engine::mathf::kDeg2Rad), s = std::sin(degrees * engine::mathf::kDeg2Rad);
    int lit = 0, covered = 0;
    for (int y = 30; y < 70; ++y)
      for (int x = 80; x < 120; ++x) {
        lit += Px(x, y) == kRed;
        const float dx = x + 0.5f - 100, dy = y + 0.5f - 50;
        covered += std::fabs(c * dx + s * dy) < 10 && std::fabs(c * dy - s * dx) < 5;
      }
    EXPECT_NEAR(lit, covered, 4);
    EXPECT_NEAR(lit, 200, 20);
  }
}

TEST_F(RenderFixture, FlipYMirrorsAroundThePivot) {
  // Bottom half blue, top half red; bottom pivot at the centre row of the output.
  auto t = engine::Texture2D::Create(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) t->SetPixel32(x, y, y < 5 ? kBlue : kRed);
  t->set_filterMode(engine::FilterMode::Point);
  t->Apply();
  auto* r = AddSprite(t, {0, 0}, {0.5f, 0});
  r->set_flipY(true);
  eng.Frame(0.016);
  // Mirrored around the pivot row: now hangs below it, blue nearest the pivot.
  EXPECT_EQ(Px(100, 48), kBlue);
  EXPECT_EQ(Px(100, 42), kRed);
  EXPECT_EQ(Px(100, 52), kBlack);
}

TEST_F(RenderFixture, ColourTintsAndAlphaBlends) {
  auto white = Solid(10, 10, {255, 255, 255});
  auto* r = AddSprite(white, {-0.5f, 0});
  r->set_color({1, 0, 0, 1});
  auto* half = AddSprite(white, {0.5f, 0});
  half->set_color({0, 1, 0, 0.5f});
  eng.Frame(0.016);
  EXPECT_EQ(Px(50, 50), kRed);
  Color32 c = Px(150, 50);
  EXPECT_EQ(c.r, 0);
  EXPECT_NEAR(c.g, 128, 1);
  EXPECT_EQ(c.b, 0);
}

// A big texture under a steady tint draws from a copy with the tint multiplied in: each frame must
// show the current tint and the current pixels, whether drawn modulated or from the copy.
TEST_F(RenderFixture, SteadyTintOnABigTextureFollowsTintAndPixelChanges) {
  auto tex = Solid(100, 100, {200, 100, 50});
  auto* r = AddSprite(tex, {0, 0});
  r->set_color({0.5f, 1, 1, 1});
  for (int frame = 0; frame < 3; ++frame) {
    eng.Frame(0.016);
    EXPECT_EQ(Px(100, 50), Color32(100, 100, 50)) << "frame " << frame;
  }
  r->set_color({1, 0.5f, 1, 1});
  for (int frame = 0; frame < 3; ++frame) {
    eng.Frame(0.016);
    EXPECT_EQ(Px(100, 50), Color32(200, 50, 50)) << "after the tint changed, frame " << frame;
  }
  tex->Fill(Color32(100, 200, 250));
  tex->Apply();
  for (int frame = 0; frame < 3; ++frame) {
    eng.Frame(0.016);
    EXPECT_EQ(Px(100, 50), Color32(100, 100, 250)) << "after the pixels changed, frame " << frame;
  }
  r->set_color({1, 1, 1, 0.5f});
  for (int frame = 0; frame < 3; ++frame) {
    eng.Frame(0.016);
    const Color32 c = Px(100, 50);
    EXPECT_NEAR(c.g, 100, 1) << "half alpha over black, frame " << frame;
    EXPECT_NEAR(c.b, 125, 1) << "half alpha over black, frame " << frame;
  }
}

TEST_F(RenderFixture, MaterialColourMultipliesTheTint) {
  auto* r = AddSprite(Solid(10, 10, {255, 255, 255}), {0, 0});
  r->material()->set_color({0, 0, 1, 1});
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), kBlue);
}

TEST_F(RenderFixture, SkewFromTheHierarchyDrawsAsGeometry) {
  // A rotated child of a non-uniformly scaled parent is skewed: no copy can draw it.
  auto* parent = engine::GameObject::Create("Parent");
  parent->transform()->SetLocalScale({3, 1, 1});
  auto* r = AddSprite(Solid(10, 10, kGreen), {0, 0});
  r->transform()->SetParent(parent->transform(), false);
  r->transform()->SetLocalEulerZ(45);
  eng.Frame(0.016);
  EXPECT_EQ(render().lastFrameStats().geometry, 1);
  EXPECT_EQ(render().lastFrameStats().copies, 0);
  EXPECT_EQ(Px(100, 50), kGreen);
  // The skewed quad reaches further sideways than up: about 3*7 px right, 7 px up.
  EXPECT_EQ(Px(115, 50), kGreen);
  EXPECT_EQ(Px(100, 60), kBlack);
}

TEST_F(RenderFixture, CulledAndInvisibleRenderersDrawNothing) {
  AddSprite(Solid(10, 10, kRed), {5, 0});  // far off to the right
  auto* off = AddSprite(Solid(10, 10, kRed), {0, 0});
  off->set_enabled(false);
  auto* gone = AddSprite(Solid(10, 10, kRed), {0.3f, 0});
  gone->gameObject()->SetActive(false);
  auto* layered = AddSprite(Solid(10, 10, kRed), {-0.3f, 0});
  layered->gameObject()->set_layer(7);
  cam->set_cullingMask(~(1u << 7));
  auto* empty = AddSprite(Solid(10, 10, kRed), {0.6f, 0});
  empty->set_sprite(static_cast<engine::Sprite*>(nullptr));
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), kBlack);
  EXPECT_EQ(Px(130, 50), kBlack);
  EXPECT_EQ(Px(70, 50), kBlack);
  EXPECT_EQ(render().lastFrameStats().culled, 1);
  EXPECT_EQ(render().lastFrameStats().copies, 0);
}

TEST_F(RenderFixture, WorldBoundsFollowPoseFlipAndPivot) {
  auto* r = AddSprite(Solid(20, 10, kRed), {1, 2}, {0, 0});  // 0.2 x 0.1 units from the pivot
  engine::Bounds b = r->bounds();
  EXPECT_NEAR(b.min().x, 1, 1e-5);
  EXPECT_NEAR(b.max().x, 1.2f, 1e-5);
  EXPECT_NEAR(b.max().y, 2.1f, 1e-5);
  r->set_flipX(true);  // mirrored around the pivot: now extends to the left
  b = r->bounds();
  EXPECT_NEAR(b.min().x, 0.8f, 1e-5);
  EXPECT_NEAR(b.max().x, 1, 1e-5);
  r->set_flipX(false);
  r->transform()->SetLocalEulerZ(90);
  b = r->bounds();
  EXPECT_NEAR(b.size().x, 0.1f, 1e-5);
  EXPECT_NEAR(b.size().y, 0.2f, 1e-5);
  r->set_sprite(static_cast<engine::Sprite*>(nullptr));
  EXPECT_EQ(r->bounds().size(), engine::Vector2(0, 0));
}

TEST_F(RenderFixture, DestroyedRendererStopsDrawingAtOnce) {
  auto* r = AddSprite(Solid(10, 10, kRed), {0, 0});
  eng.Frame(0.016);
  ASSERT_EQ(Px(100, 50), kRed);
  engine::Destroy(r->gameObject());
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), kBlack);
}

// ------------------------------------------------------------------ draw order

class DrawOrderTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    engine::SortingLayers::Set({"Back", "Default", "Front"});
  }
  void TearDown() override { engine::SortingLayers::Set({"Default"}); }
  engine::SpriteRenderer* At(Color32 c, const char* layer, int order) {
    auto* r = AddSprite(Solid(10, 10, c), {0, 0});
    r->set_sortingLayerName(layer);
    r->set_sortingOrder(order);
    return r;
  }
};

TEST_F(DrawOrderTest, LayerThenOrderThenCreation) {
  struct Case {
    const char* name;
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    Color32 top;  // A is red, B is green, B made after A
  } cases[] = {
      {"later layer wins over order", "Front", -5, "Default", 100, kRed},
      {"earlier layer loses", "Back", 50, "Default", 0, kGreen},
      {"higher order in one layer", "Default", 3, "Default", 2, kRed},
      {"tie: later creation on top", "Default", 1, "Default", 1, kGreen},
      {"unknown layer draws as Default", "NoSuchLayer", 1, "Default", 0, kRed},
  };
  for (const Case& c : cases) {
    auto* a = At(kRed, c.layerA, c.orderA);
    auto* b = At(kGreen, c.layerB, c.orderB);
    eng.Frame(0.016);
    EXPECT_EQ(Px(100, 50), c.top) << c.name;
    engine::Destroy(a->gameObject());
    engine::Destroy(b->gameObject());
    eng.Frame(0.016);
  }
}

TEST_F(DrawOrderTest, SortingGroupOrdersItsSubtreeAsOne) {
  // The group at order 5 holds a child at order -100: the whole group still draws above a
  // sibling at order 0, and inside the group the children sort by their own order.
  auto* group = engine::GameObject::Create("Group");
  auto* sg = group->AddComponent<engine::SortingGroup>();
  sg->set_sortingOrder(5);
  auto* inner = At(kRed, "Default", -100);
  inner->transform()->SetParent(group->transform());
  auto* innerBelow = At(kBlue, "Default", -200);
  innerBelow->transform()->SetParent(group->transform());
  At(kGreen, "Default", 0);
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), kRed);

  // Lowering the group below the sibling flips it.
  sg->set_sortingOrder(-1);
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), kGreen);

  // Without the group the children sort on their own again.
  sg->set_enabled(false);
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), kGreen);
  inner->set_sortingOrder(10);
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), kRed);
}

TEST_F(DrawOrderTest, NestedGroupsSortWithinTheirParentGroup) {
  auto* outer = engine::GameObject::Create("Outer");
  outer->AddComponent<engine::SortingGroup>()->set_sortingOrder(1);
  auto* innerGroup = engine::GameObject::Create("Inner", outer->transform());
  innerGroup->AddComponent<engine::SortingGroup>()->set_sortingOrder(-50);
  auto* deep = At(kBlue, "Default", 1000);
  deep->transform()->SetParent(innerGroup->transform());
  auto* shallow = At(kRed, "Default", 0);
  shallow->transform()->SetParent(outer->transform());
  At(kGreen, "Default", 0);  // outside, below the outer group
  eng.Frame(0.016);
  // Inside Outer: the inner group (-50) is below `shallow` (0) despite its child's 1000.
  EXPECT_EQ(Px(100, 50), kRed);
  shallow->set_sortingOrder(-60);
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), kBlue);
}

TEST_F(RenderFixture, CamerasDrawInDepthOrderAndTheMainIsTagged) {
  auto* second = engine::GameObject::Create("Second");
  auto* cam2 = second->AddComponent<engine::Camera>();
  cam2->set_orthographicSize(0.5f);
  cam2->set_depth(5);
  cam2->set_clearFlags(engine::CameraClearFlags::Nothing);
  second->transform()->SetPosition({0.5f, 0, 0});
  AddSprite(Solid(10, 10, kRed), {0, 0});
  eng.Frame(0.016);
  // The first camera draws the sprite at the centre, the second (drawn later, no clear) 50 px left.
  EXPECT_EQ(Px(100, 50), kRed);
  EXPECT_EQ(Px(50, 50), kRed);
  EXPECT_EQ(engine::Camera::main(), cam);
  cam->set_enabled(false);
  EXPECT_EQ(engine::Camera::main(), cam2);
}

}  // namespace
}  // namespace render_test
