// Texture pixels: wrap modes at and past the edges, float <-> byte conversion, whole-array
// access, and uploads that happen at most once per frame.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using engine::Color32;
using engine::Texture2D;
using engine::TextureWrapMode;

// A 4x3 texture whose pixel (x, y) holds r = x, g = y.
std::shared_ptr<Texture2D> Coords() {
  // The colour read back names the texel it came from, so a test can tell which pixel a lookup
  // landed on. Width and height differ, so swapped axes would show as well.
  auto t = Texture2D::Create(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel32(x, y, Color32(uint8_t(x), uint8_t(y), 0, 255));
  return t;
}

// The table is for a width of 4. Repeat takes the remainder, so 9 reads 1 and -1 reads 3. Mirror
// runs 0 1 2 3 3 2 1 0 and starts over, so 5 reads 2 and 8 reads 0. MirrorOnce reflects about the
// left edge and then clamps: -3 reads 2, while -9 reflects to 8 and stops at 3.
TEST(TextureTest, ReadsOutsideTheEdgeFollowTheWrapMode) {
  engine::Engine eng;
  auto t = Coords();
  struct Case {
    TextureWrapMode mode;
    int x;
    int expectX;
  } cases[] = {
      {TextureWrapMode::Repeat, -1, 3},     {TextureWrapMode::Repeat, 4, 0},      {TextureWrapMode::Repeat, 9, 1},
      {TextureWrapMode::Repeat, -8, 0},     {TextureWrapMode::Clamp, -5, 0},      {TextureWrapMode::Clamp, 100, 3},
      {TextureWrapMode::Mirror, -1, 0},     {TextureWrapMode::Mirror, 4, 3},      {TextureWrapMode::Mirror, 5, 2},
      {TextureWrapMode::Mirror, 8, 0},      {TextureWrapMode::Mirror, -5, 3},     {TextureWrapMode::MirrorOnce, -1, 0},
      {TextureWrapMode::MirrorOnce, -3, 2}, {TextureWrapMode::MirrorOnce, -9, 3}, {TextureWrapMode::MirrorOnce, 7, 3},
  };
  for (const Case& c : cases) {
    // Only the horizontal mode changes here. Row 1 is inside the texture, so g must stay 1
    // whatever happens to x.
    t->set_wrapModeU(c.mode);
    EXPECT_EQ(t->GetPixel32(c.x, 1).r, c.expectX) << "mode " << int(c.mode) << " x " << c.x;
    EXPECT_EQ(t->GetPixel32(c.x, 1).g, 1);
  }
  // Extreme coordinates stay inside the array in every mode.
  for (auto mode :
       {TextureWrapMode::Repeat, TextureWrapMode::Clamp, TextureWrapMode::Mirror, TextureWrapMode::MirrorOnce}) {
    t->set_wrapMode(mode);
    // INT_MIN has no positive counterpart in int, so wrap arithmetic that simply negates it would
    // overflow.
    for (int v : {INT_MIN, INT_MIN + 1, INT_MAX, -1, 3}) {
      Color32 c = t->GetPixel32(v, v);
      // Coords stores no r above 3 and no g above 2, so a larger value could only come from
      // outside the array.
      EXPECT_LT(c.r, 4);
      EXPECT_LT(c.g, 3);
    }
  }
}

TEST(TextureTest, WritesOutsideAreIgnoredAndBilinearNeverLeaves) {
  engine::Engine eng;
  auto t = Coords();
  const auto before = t->GetPixels32();
  // One write past the left edge, one past the right and one past the last row. Comparing the
  // whole array also catches a write that wraps onto another pixel.
  t->SetPixel32(-1, 0, {9, 9, 9, 9});
  t->SetPixel32(4, 0, {9, 9, 9, 9});
  t->SetPixel32(0, 3, {9, 9, 9, 9});
  EXPECT_EQ(t->GetPixels32(), before);
  // Converting NaN, an infinity or a float beyond int's range to int is undefined in C++, so these
  // coordinates have to be dealt with before a texel index is made.
  for (float u : {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 0.5f}) {
    engine::Color c = t->GetPixelBilinear(u, u);
    EXPECT_TRUE(std::isfinite(c.r) && std::isfinite(c.g));
  }
  // Between texel centres of x = 1 and x = 2 at row 0: halfway.
  t->set_wrapMode(TextureWrapMode::Clamp);
  // Texel centres sit at (x + 0.5) / width. u = 2/4 is 2.0 in texels, or 1.5 counted from the
  // first centre, and v = 0.5/3 is the centre of row 0. Red is therefore the mean of 1 and 2 in
  // byte units.
  EXPECT_NEAR(t->GetPixelBilinear(2.0f / 4, 0.5f / 3).r * 255, 1.5f, 1e-3);
}

TEST(TextureTest, FloatColoursRoundToBytes) {
  engine::Engine eng;
  auto t = Texture2D::Create(2, 1);
  // Values clamp to 0..1 and then round to nearest: 0.5 * 255 = 127.5 gives 128, and 0.999 * 255 =
  // 254.7 gives 255.
  t->SetPixel(0, 0, {0.5f, 1.5f, -0.2f, 0.999f});
  EXPECT_EQ(t->GetPixel32(0, 0), Color32(128, 255, 0, 255));
  // NaN becomes 0. The others sit close to a rounding step: 0.51 goes up to 1, 254.49 down to 254
  // and 0.48 down to 0.
  t->SetPixel(1, 0, {NAN, 0.002f, 0.998f, 0.0019f});
  EXPECT_EQ(t->GetPixel32(1, 0), Color32(0, 1, 254, 0));
  // Whole-array float access goes through the same rounding.
  std::vector<engine::Color> px = {{0.25f, 0, 0, 1}, {0.75f, 0, 0, 1}};
  ASSERT_TRUE(t->SetPixels(px));
  // 0.25 * 255 = 63.75 rounds up to 64, and 0.75 * 255 = 191.25 rounds down to 191.
  EXPECT_EQ(t->GetPixel32(0, 0).r, 64);
  EXPECT_EQ(t->GetPixel32(1, 0).r, 191);
}

TEST(TextureTest, WrongSizedArraysChangeNothing) {
  engine::Engine eng;
  engine::LogCapture log;
  auto t = Coords();
  const auto before = t->GetPixels32();
  // One short of the 12 pixels of the whole texture, yet too many for the 2x2 block below: the
  // length must match exactly, not merely suffice.
  std::vector<Color32> shortList(11);
  EXPECT_FALSE(t->SetPixels32(shortList));
  EXPECT_FALSE(t->SetPixels32(0, 0, 2, 2, shortList));
  EXPECT_EQ(t->GetPixels32(), before);
  // One line for each refused call.
  EXPECT_EQ(log.lines().size(), 2u);
  // A block reaching past the edge writes only the inside part.
  std::vector<Color32> block(4, {7, 7, 7, 7});
  // Only (3, 2) of this block is inside. The array still needs the full 4 colours, because its
  // length is checked against the requested block and not the clipped one.
  EXPECT_TRUE(t->SetPixels32(3, 2, 2, 2, block));
  EXPECT_EQ(t->GetPixel32(3, 2), Color32(7, 7, 7, 7));
  // The block's far corner (4, 3) would land here if writes wrapped round like Repeat reads.
  EXPECT_EQ(t->GetPixel32(0, 0), before[0]);
}

TEST(TextureTest, SizesAreClampedAndMipCountFollows) {
  engine::Engine eng;
  auto tiny = Texture2D::Create(0, -5);
  EXPECT_EQ(tiny->width(), 1);
  EXPECT_EQ(tiny->height(), 1);
  auto mipped = Texture2D::Create(256, 64, "m", true);
  // The larger side decides: 256, 128, and so on down to 1 makes 9 levels.
  EXPECT_EQ(mipped->mipmapCount(), 9);
  EXPECT_EQ(Texture2D::Create(256, 64)->mipmapCount(), 1);
  auto huge = Texture2D::Create(1 << 20, 2);
  EXPECT_EQ(huge->width(), Texture2D::kMaxSize);
}

TEST(TextureTest, AssetRefsReadNullAfterDestroy) {
  engine::Engine eng;
  auto t = Texture2D::Create(2, 2, "gone");
  // The Ref reads as null as soon as Destroy is called, although the shared pointer t still keeps
  // the object in memory.
  engine::Ref<Texture2D> ref(t.get());
  ASSERT_TRUE(ref);
  engine::Destroy(t.get());
  EXPECT_FALSE(ref);
  eng.Frame(0.016);
  EXPECT_EQ(t.use_count(), 1) << "the store lets go at the end of the frame";
}

// Bounds run from -pivot * size / ppu to (1 - pivot) * size / ppu. In the third case the clipped
// 16x16 rect at 16 pixels per unit is 1 unit wide, so pivot (1, 1) gives -1 to 0. In the fourth
// the negative origin moves to 0 while the size stays 20. A NaN width takes the full 64.
TEST(SpriteTest, CreateClipsTheRectAndBoundsFollowThePivot) {
  engine::Engine eng;
  auto t = Texture2D::Create(64, 32);
  struct Case {
    engine::Rect rect;
    engine::Vector2 pivot;
    float ppu;
    engine::Rect expectRect;
    engine::Vector2 expectMin, expectMax;
  } cases[] = {
      {{0, 0, 64, 32}, {0.5f, 0.5f}, 100, {0, 0, 64, 32}, {-0.32f, -0.16f}, {0.32f, 0.16f}},
      {{0, 0, 64, 32}, {0, 0}, 32, {0, 0, 64, 32}, {0, 0}, {2, 1}},
      {{48, 16, 100, 100}, {1, 1}, 16, {48, 16, 16, 16}, {-1, -1}, {0, 0}},                  // clipped to the texture
      {{-10, -10, 20, 20}, {0.5f, 0.5f}, -3, {0, 0, 20, 20}, {-0.1f, -0.1f}, {0.1f, 0.1f}},  // ppu 100
      {{0, 0, NAN, 8}, {0.5f, 0}, 100, {0, 0, 64, 8}, {-0.32f, 0}, {0.32f, 0.08f}},
  };
  for (const Case& c : cases) {
    auto s = engine::Sprite::Create(t, c.rect, c.pivot, c.ppu);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect(), c.expectRect);
    const engine::Bounds b = s->bounds();
    EXPECT_NEAR(b.min().x, c.expectMin.x, 1e-5);
    EXPECT_NEAR(b.min().y, c.expectMin.y, 1e-5);
    EXPECT_NEAR(b.max().x, c.expectMax.x, 1e-5);
    EXPECT_NEAR(b.max().y, c.expectMax.y, 1e-5);
  }
  EXPECT_EQ(engine::Sprite::Create(nullptr, {0, 0, 1, 1}), nullptr);
}

// The upload count is per frame, so the three frames read 1, 0 and 1. Requests made between two
// frames merge, and the upload carries the pixels as they are by then.
TEST_F(RenderFixture, ApplyUploadsOncePerFrameBeforeDrawing) {
  auto t = Solid(8, 8, {255, 0, 0});
  AddSprite(t, {0, 0});
  eng.Frame(0.016);
  EXPECT_EQ(render().lastFrameStats().uploads, 1);
  EXPECT_EQ(Px(100, 50), Color32(255, 0, 0));

  // Changed pixels without Apply: the old upload still draws.
  t->Fill({0, 255, 0});
  eng.Frame(0.016);
  EXPECT_EQ(render().lastFrameStats().uploads, 0);
  EXPECT_EQ(Px(100, 50), Color32(255, 0, 0));

  // Three Applies in one frame: one upload.
  t->Apply();
  t->Apply();
  t->Apply();
  eng.Frame(0.016);
  EXPECT_EQ(render().lastFrameStats().uploads, 1);
  EXPECT_EQ(Px(100, 50), Color32(0, 255, 0));
}

// Turned sprites are drawn from the renderer's copy as well: pixels changed without Apply stay unseen.
TEST_F(RenderFixture, TurnedSpriteDrawsTheUploadedPixels) {
  auto t = Solid(8, 8, {255, 0, 0});
  // With the sprite turned by 30 degrees, drawing straight from the texture's own pixel array
  // would already show green in the second frame.
  AddSprite(t, {0, 0})->transform()->SetLocalEulerZ(30);
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), Color32(255, 0, 0));
  t->Fill({0, 255, 0});
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), Color32(255, 0, 0));
  t->Apply();
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), Color32(0, 255, 0));
}

TEST_F(RenderFixture, TexturesOutliveTheirRenderer) {
  // A texture uploaded to one output is drawn again after the output is replaced.
  auto t = Solid(8, 8, {0, 0, 255});
  AddSprite(t, {0, 0});
  eng.Frame(0.016);
  ASSERT_TRUE(render().InitHeadless(kW, kH));
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 50), Color32(0, 0, 255));
  // No Apply was called since the first frame, so this upload comes from the new output not having
  // the texture yet.
  EXPECT_EQ(render().lastFrameStats().uploads, 1);
  render().Shutdown();
  eng.Frame(0.016);  // nothing to draw into: no crash
}

}  // namespace
}  // namespace render_test
