// Text rasterization, the screen-space overlay pass, cameras' coordinate maps and frame read-back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/font.h"
#include "platform/render/texture_io.h"
#include "platform/resources/resources.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using engine::Color32;
using engine::Font;

// Follows text, quads and images from their source to pixels and back. Font and texture tests need
// just an Engine and look at returned textures, while the drawing tests submit quads or add
// sprites, run a frame and read the output with Px. Overlay quads have to be submitted anew before
// each frame that should show them, because drawing empties the list. Screen points and texture
// rows count from the bottom, whereas the raw RGB read-back starts with the top row. This helper
// counts every pixel with some alpha, so soft glyph edges count as ink too.
int InkedPixels(const engine::Texture2D& t) {
  int n = 0;
  for (Color32 c : t.GetPixels32()) n += c.a > 0;
  return n;
}

TEST(FontTest, LatinCyrillicAndCjkProduceGlyphPixels) {
  engine::Engine eng;
  Font& f = Font::Default();
  ASSERT_TRUE(f.ok()) << "install fonts-wqy-microhei";
  for (const char* text : {"金币:1234", "Загрузка...", "Score 42"}) {
    auto t = f.Render(text, 32);
    ASSERT_NE(t, nullptr) << text;
    EXPECT_GT(t->width(), t->height()) << text;
    EXPECT_GT(InkedPixels(*t), 50) << text;
    const auto m = f.Measure(text, 32);
    // Layout code can rely on Measure without rendering: it reports the same width the texture
    // gets.
    EXPECT_EQ(m.width, t->width()) << text;
    // White ink: drawing tints it.
    for (Color32 c : t->GetPixels32())
      if (c.a == 255) {
        // Checked on the first fully opaque pixel; one is enough, and edge pixels with partial
        // alpha are passed over.
        EXPECT_EQ(c, Color32(255, 255, 255, 255));
        break;
      }
  }
  // Different CJK characters draw different glyphs (no placeholder boxes).
  auto a = f.Render("金", 32), b = f.Render("币", 32);
  ASSERT_TRUE(a && b);
  // Glyphs missing from the font would both come out as the same box and compare equal.
  EXPECT_NE(a->GetPixels32(), b->GetPixels32());
}

TEST(FontTest, CacheReturnsTheSameTextureAndBrokenTextIsSafe) {
  engine::Engine eng;
  Font& f = Font::Default();
  ASSERT_TRUE(f.ok());
  // Compares pointers, not pixels: the second call must hand back the same texture. The next line
  // shows that the size is part of the cache key.
  EXPECT_EQ(f.Render("cached", 20), f.Render("cached", 20));
  EXPECT_NE(f.Render("cached", 20), f.Render("cached", 21));
  // Empty text has no texture, so callers must check for null.
  EXPECT_EQ(f.Render("", 20), nullptr);
  // The byte FF never occurs in UTF-8 and becomes U+FFFD (EF BF BD). The literals are split
  // because `b` is a hex digit and would otherwise be read as part of the escape.
  EXPECT_EQ(Font::SanitizeUtf8("a\xff"
                               "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Font::SanitizeUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD") << "overlong forms are broken";
  // These bytes would encode U+D800. Only the first replacement is compared, so the test leaves
  // open how many follow.
  EXPECT_EQ(Font::SanitizeUtf8("\xED\xA0\x80").substr(0, 3), "\xEF\xBF\xBD") << "surrogates are broken";
  // The first two of the three bytes of 金 (E9 87 91); each stray byte gets its own replacement.
  EXPECT_EQ(Font::SanitizeUtf8("\xE9\x87"), "\xEF\xBF\xBD\xEF\xBF\xBD") << "cut-off sequence";
  EXPECT_EQ(Font::SanitizeUtf8("金币"), "金币");
  EXPECT_NE(f.Render("broken \xff\xfe text", 20), nullptr);
  EXPECT_NE(f.Render("x", 100000), nullptr) << "sizes are clamped";
  // The last argument limits the width in pixels, so the text has to break into more than one
  // line.
  auto wrapped = f.Render("one two three four five six", 20, 80);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_LE(wrapped->width(), 80);
  EXPECT_GT(wrapped->height(), f.LineHeight(20));
}

TEST_F(RenderFixture, TextDrawsThroughTheOverlay) {
  auto t = Font::Default().Render("金币:1234", 24);
  ASSERT_NE(t, nullptr);
  render().SubmitOverlayQuad(t.get(), {}, {10, 10, float(t->width()), float(t->height())}, 0, {1, 1, 0, 1}, 0);
  eng.Frame(0.016);
  int yellow = 0, other = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Color32 c = Px(x, y);
      if (c == Color32(0, 0, 0)) continue;
      bool inside = x >= 10 && x < 10 + t->width() && y >= 10 && y < 10 + t->height();
      (inside && c.b == 0 && c.r == c.g ? yellow : other)++;
    }
  EXPECT_GT(yellow, 50);
  EXPECT_EQ(other, 0);
}

TEST_F(RenderFixture, OverlayQuadsSortClipAndSitAboveTheWorld) {
  AddSprite(Solid(200, 100, {0, 0, 255}), {0, 0});  // the whole output is world
  auto red = Solid(4, 4, {255, 0, 0});
  // Solid green quad at screen (20..39, 10..29), a red texture quad above it on a higher key,
  // submitted first.
  render().SubmitOverlayQuad(red.get(), {}, {30, 20, 20, 20}, 0, engine::Color::White(), 2);
  // Without a texture the quad is filled with its colour. It overlaps the red one in x 30..39, y
  // 20..29, which is where (35, 25) probes the order.
  render().SubmitOverlayQuad(nullptr, {}, {20, 10, 20, 20}, 0, {0, 1, 0, 1}, 1);
  // A clipped quad: only x 100..109 of its 100..139 show.
  render().SubmitOverlayQuad(nullptr, {}, {100, 60, 40, 10}, 0, {1, 1, 1, 1}, 0, engine::RectInt{100, 60, 10, 10});
  eng.Frame(0.016);
  EXPECT_EQ(Px(25, 15), Color32(0, 255, 0));
  EXPECT_EQ(Px(35, 25), Color32(255, 0, 0)) << "higher sort key on top";
  EXPECT_EQ(Px(45, 35), Color32(255, 0, 0));
  EXPECT_EQ(Px(19, 15), Color32(0, 0, 255)) << "world behind";
  EXPECT_EQ(Px(105, 65), Color32(255, 255, 255));
  EXPECT_EQ(Px(115, 65), Color32(0, 0, 255)) << "clipped away";
  // The list is per frame.
  EXPECT_EQ(render().pendingOverlayCount(), 0u);
  // Nothing was submitted for this frame, so the world shows again where the green quad was.
  eng.Frame(0.016);
  EXPECT_EQ(Px(25, 15), Color32(0, 0, 255));
}

TEST_F(RenderFixture, OverlayQuadsTurnCounterClockwise) {
  // A 40x4 bar turned 90 degrees stands upright around its centre (100, 50).
  auto tex = engine::Texture2D::Create(2, 1);
  tex->SetPixel32(0, 0, {255, 0, 0});
  tex->SetPixel32(1, 0, {0, 255, 0});
  tex->set_filterMode(engine::FilterMode::Point);
  tex->Apply();
  // Turned, the bar covers x 98..101 and y 30..69: its red left half becomes y 30..49, and (85,
  // 50), inside the unturned bar, stays black.
  render().SubmitOverlayQuad(tex.get(), {}, {80, 48, 40, 4}, 90, engine::Color::White(), 0);
  eng.Frame(0.016);
  EXPECT_EQ(Px(100, 35), Color32(255, 0, 0)) << "the left end turns down";
  EXPECT_EQ(Px(100, 65), Color32(0, 255, 0));
  EXPECT_EQ(Px(85, 50), Color32(0, 0, 0));

  // A turned solid quad, clipped to its right half.
  render().SubmitOverlayQuad(nullptr, {}, {140, 40, 20, 20}, 45, {1, 0, 1, 1}, 0, engine::RectInt{150, 0, 50, 100});
  eng.Frame(0.016);
  EXPECT_EQ(Px(152, 50), Color32(255, 0, 255));
  EXPECT_EQ(Px(150 + 13, 50), Color32(255, 0, 255)) << "a diamond reaches past the square's side";
  EXPECT_EQ(Px(148, 50), Color32(0, 0, 0)) << "clipped";
  EXPECT_EQ(Px(158, 58), Color32(0, 0, 0)) << "the square's corner is cut off by the turn";
}

TEST_F(RenderFixture, CameraMapsWorldAndScreenBothWays) {
  camObj->transform()->SetPosition({1, 2, -10});
  // The size is half the view height: 4 units over 100 px. The width follows as 8 units over 200
  // px.
  cam->set_orthographicSize(2);  // 100 px tall: 25 px per unit
  const engine::Vector3 s = cam->WorldToScreenPoint({1, 2, 0});
  EXPECT_FLOAT_EQ(s.x, 100);
  EXPECT_FLOAT_EQ(s.y, 50);
  // 25 px right and up of the centre is one unit each way from the camera at (1, 2).
  const engine::Vector3 w = cam->ScreenToWorldPoint({125, 75, 0});
  EXPECT_NEAR(w.x, 2, 1e-5);
  EXPECT_NEAR(w.y, 3, 1e-5);
  // Half the view's width and height away from the camera is its bottom-left corner, viewport (0,
  // 0).
  const engine::Vector3 v = cam->WorldToViewportPoint({1 - 4, 2 - 2, 0});
  EXPECT_NEAR(v.x, 0, 1e-5);
  EXPECT_NEAR(v.y, 0, 1e-5);
  // The top-left corner of the output: x = 1 - 4, y = 2 + 2.
  const engine::Ray ray = cam->ScreenPointToRay({0, 100});
  EXPECT_NEAR(ray.origin.x, -3, 1e-5);
  EXPECT_NEAR(ray.origin.y, 4, 1e-5);
  EXPECT_EQ(ray.direction.z, 1);
  // A turned camera sees the world turned the other way.
  camObj->transform()->SetEulerZ(90);
  // After a counter-clockwise quarter turn the camera's right points up in the world, so the point
  // appears 25 px right of the centre.
  const engine::Vector3 r = cam->WorldToScreenPoint({1, 3, 0});  // one unit above the camera
  EXPECT_NEAR(r.x, 125, 1e-3);
  EXPECT_NEAR(r.y, 50, 1e-3);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(RenderFixture, MainCameraIsTheTaggedOneElseTheFirst) {
  auto* untagged = engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(), cam);
  camObj->set_tag("Untagged");
  EXPECT_EQ(engine::Camera::main(), cam) << "first enabled camera";
  // A deactivated object and a disabled component both take a camera out of the choice; with none
  // left, main() is null.
  camObj->SetActive(false);
  EXPECT_EQ(engine::Camera::main(), untagged);
  untagged->set_enabled(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(RenderFixture, FrameSavesAsPngAndReadsBack) {
  AddSprite(Solid(20, 20, {10, 200, 30}), {0, 0});
  eng.Frame(0.016);
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(render().ReadPixelsRGB(rgb, w, h));
  ASSERT_EQ(w, kW);
  ASSERT_EQ(h, kH);
  // Top row first: screen (100, 50) is row 100 - 1 - 50 from the top.
  const uint8_t* p = &rgb[(static_cast<size_t>(kH - 1 - 50) * kW + 100) * 3];
  EXPECT_EQ(Color32(p[0], p[1], p[2]), Color32(10, 200, 30));

  // The process id keeps test processes running side by side from writing the same file.
  const auto file = std::filesystem::temp_directory_path() / ("tf_render_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(render().SavePNG(file));
  auto back = engine::TextureFromImageBytes(
      [&] {
        std::vector<uint8_t> bytes;
        FILE* f = fopen(file.c_str(), "rb");
        // `c` is an int so that EOF stays distinct from the byte FF; a file that did not open
        // yields no bytes.
        for (int c; f && (c = fgetc(f)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
        if (f) fclose(f);
        return bytes;
      }(),
      "shot");
  // Removed before the result is asserted, so a failed decode leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width(), kW);
  EXPECT_EQ(back->GetPixel32(100, 50), Color32(10, 200, 30)) << "rows come back bottom first";
  EXPECT_EQ(back->GetPixel32(0, 0), Color32(0, 0, 0));
  EXPECT_FALSE(render().SavePNG("/nonexistent-dir/x.png"));
}

TEST(TextureIoTest, LoadTextureRefusesBadInputAndCaches) {
  engine::Engine eng;
  engine::LogCapture log;
  EXPECT_EQ(engine::LoadTexture("../etc/passwd"), nullptr);
  EXPECT_EQ(engine::LoadTexture("art/definitely-missing.png"), nullptr);
  const uint8_t junk[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(engine::TextureFromImageBytes(junk, "junk"), nullptr);
  // Each refusal returns null and also leaves a trace in the log.
  EXPECT_GE(log.lines().size(), 3u);

  // A PNG under a resource root loads bottom row first, once per path.
  const auto root = std::filesystem::temp_directory_path() / ("tf_render_root_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "art");
  auto src = engine::Texture2D::Create(3, 2);
  // Opposite corners get different colours, so an image loaded upside down or mirrored would fail
  // the last two checks.
  src->SetPixel32(0, 0, {200, 10, 10});
  src->SetPixel32(2, 1, {10, 10, 200});
  ASSERT_TRUE(engine::SaveTexturePNG(*src, root / "art" / "dot.png"));
  engine::Resources::SetRoots({root});
  auto a = engine::LoadTexture("art/dot.png");
  // Must run while the root is still set. Equal pointers below mean that the second call returned
  // the first one's texture.
  auto b = engine::LoadTexture("art/dot.png");
  // Roots and files are cleaned up before the assertions, because a failing ASSERT returns at once
  // and would skip it.
  engine::Resources::SetRoots({});
  std::filesystem::remove_all(root);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->name(), "dot");
  EXPECT_EQ(a->GetPixel32(0, 0), Color32(200, 10, 10));
  EXPECT_EQ(a->GetPixel32(2, 1), Color32(10, 10, 200));
}

}  // namespace
}  // namespace render_test
