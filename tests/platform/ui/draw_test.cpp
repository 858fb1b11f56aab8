// What the canvases draw, read back from the software renderer.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/render_module.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_module.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

class Drawing : public uitest::UiFixture {
 protected:
  Drawing() {
    render.InitHeadless(1280, 720);
    ui.SetScreenSizeSource(nullptr);  // the renderer's output decides
  }
  Color32 At(Vector2 canvasPoint) {
    Vector2 p = Screen(canvasPoint);
    return render.ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)).value_or(Color32{1, 2, 3, 4});
  }
  RenderModule& render = eng.GetModule<RenderModule>();
};

constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

TEST_F(Drawing, SiblingOrderIsDrawOrder) {
  ASSERT_TRUE(render.ready());
  Image* red = ui::CreateImage("red", root(), {200, 200}, {1, 0, 0, 1});
  ui::CreateImage("blue", root(), {200, 200}, {0, 0, 1, 1})->GetComponent<RectTransform>()->anchoredPosition = {100, 0};
  Step();
  EXPECT_EQ(At({-50, 0}), kRed);
  EXPECT_EQ(At({50, 0}), kBlue);  // the later sibling covers the overlap
  EXPECT_EQ(At({150, 0}), kBlue);
  red->transform()->SetAsLastSibling();
  Step();
  EXPECT_EQ(At({50, 0}), kRed);
}

TEST_F(Drawing, ScrollViewportClipsItsContent) {
  ScrollView* sv = ui::CreateScrollView("sv", root(), {208, 208});  // viewport -100..100
  sv->content->sizeDelta = {0, 1000};
  // Hung from the content's top edge, it sticks out 200 above it and reaches 400 below the view.
  Image* tall = ui::CreateImage("tall", sv->content->transform(), {100, 600}, {0, 1, 0, 1});
  auto* rt = tall->GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
  rt->anchoredPosition = {0, 200};
  Step();
  EXPECT_EQ(At({0, 0}), kGreen);
  EXPECT_EQ(At({0, 90}), kGreen);
  EXPECT_NE(At({0, 150}), kGreen);  // the image goes on above the viewport, but is cut there
  EXPECT_NE(At({0, -150}), kGreen);
}

TEST_F(Drawing, SlicedImageKeepsItsCornersAndTintsTheSprite) {
  // 8x8 texture: a white centre inside a 2-pixel black frame.
  auto tex = Texture2D::Create(8, 8, "frame");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool edge = x < 2 || y < 2 || x >= 6 || y >= 6;
      tex->SetPixel32(x, y, edge ? Color32{0, 0, 0, 255} : Color32{255, 255, 255, 255});
    }
  tex->set_filterMode(FilterMode::Point);
  tex->Apply();
  auto sprite = Sprite::Create(tex, {0, 0, 8, 8}, {0.5f, 0.5f}, 100, {2, 2, 2, 2});
  Image* img = ui::CreateImage("panel", root(), {200, 100}, {1, 0, 0, 1}, sprite.get());
  img->type = Image::Type::Sliced;
  Step();
  EXPECT_EQ(At({0, 0}), kRed);                       // stretched centre, tinted
  EXPECT_EQ(At({-99, 0}), (Color32{0, 0, 0, 255}));  // the frame stays 2 units wide
  EXPECT_EQ(At({-96, 0}), kRed);
}

// On a canvas scaled by an odd factor the nine pieces still meet: no seam of the background shows
// between them (each piece is cut at whole screen pixels).
TEST(DrawingScaled, SlicedImageHasNoSeamsAtAnyScale) {
  for (Vector2 screen : {Vector2{1000, 700}, Vector2{1366, 768}, Vector2{1111, 611}}) {
    SCOPED_TRACE(screen.x);
    Engine eng;
    RenderModule& render = eng.GetModule<RenderModule>();
    ASSERT_TRUE(render.InitHeadless(static_cast<int>(screen.x), static_cast<int>(screen.y)));
    ui::CreateCanvas("Canvas", {1280, 720}, 0.5f);
    auto tex = Texture2D::Create(32, 32, "white");
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) tex->SetPixel32(x, y, {255, 255, 255, 255});
    tex->Apply();
    auto sprite = Sprite::Create(tex, {0, 0, 32, 32}, {0.5f, 0.5f}, 100, {12, 12, 12, 12});
    Canvas* canvas = FindObjectOfType<Canvas>();
    for (float x : {-301.3f, 0.0f, 299.7f}) {
      Image* img = ui::CreateImage("panel", canvas->transform(), {247.1f, 401.3f}, Color::White(), sprite.get());
      img->type = Image::Type::Sliced;
      img->GetComponent<RectTransform>()->anchoredPosition = {x, 70.4f};
    }
    eng.Frame(1.0 / 60);
    eng.Frame(1.0 / 60);
    const Matrix2D toScreen = eng.GetModule<UiModule>().LocalToScreen(canvas->transform());
    int seams = 0;
    for (float x : {-301.3f, 0.0f, 299.7f}) {
      // The panel's inside, 3 pixels clear of its outer edge.
      Vector2 lo = toScreen.MultiplyPoint({x - 123.5f, 70.4f - 200.6f}),
              hi = toScreen.MultiplyPoint({x + 123.5f, 70.4f + 200.6f});
      for (int py = static_cast<int>(lo.y) + 3; py < static_cast<int>(hi.y) - 3; ++py)
        for (int px = static_cast<int>(lo.x) + 3; px < static_cast<int>(hi.x) - 3; ++px)
          if (render.ReadPixel(px, py).value_or(Color32{}).r != 255) ++seams;
    }
    EXPECT_EQ(seams, 0);
  }
}

TEST_F(Drawing, TextLeavesGlyphPixelsInLatinCyrillicAndChinese) {
  if (!Font::Default().ok()) GTEST_SKIP() << "no font installed";
  for (const char* s : {"Play", "Загрузка...", "金币:1234"}) {
    Text* t = ui::CreateText("t", root(), s, 40, Color::White(), TextAnchor::MiddleCenter, {600, 80});
    Step();
    int lit = 0;
    for (int x = -300; x < 300; x += 2)
      for (int y = -30; y < 30; y += 2)
        if (At({static_cast<float>(x), static_cast<float>(y)}).r > 128) ++lit;
    EXPECT_GT(lit, 20) << s;
    Destroy(t->gameObject());
  }
}

TEST_F(Drawing, WorldTextFollowsItsWorldPositionThroughTheMainCamera) {
  if (!Font::Default().ok()) GTEST_SKIP() << "no font installed";
  GameObject* camObj = GameObject::Create("Camera");
  camObj->set_tag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->set_orthographicSize(3.6f);  // 100 pixels a world unit on 1280x720
  cam->set_backgroundColor(Color::Black());
  Text* bubble = ui::CreateWorldText("bubble", nullptr, "Help!", {2, 1}, 40, {1, 1, 0, 1}, {200, 60});
  Step();
  auto litNear = [&](Vector2 canvasPoint) {
    int lit = 0;
    for (int dx = -60; dx <= 60; dx += 2)
      for (int dy = -20; dy <= 20; dy += 2) {
        Color32 c = At(canvasPoint + Vector2{static_cast<float>(dx), static_cast<float>(dy)});
        if (c.r > 128 && c.g > 128 && c.b < 100) ++lit;
      }
    return lit;
  };
  EXPECT_GT(litNear({200, 100}), 10);
  EXPECT_EQ(litNear({-200, -100}), 0);
  bubble->GetComponentInParent<Canvas>()->transform()->SetPosition({-2, -1, 0});
  Step();
  EXPECT_GT(litNear({-200, -100}), 10);
  EXPECT_EQ(litNear({200, 100}), 0);
}

TEST_F(Drawing, ButtonOnAWorldSpaceCanvasIsClickedWhereTheCameraShowsIt) {
  GameObject* camObj = GameObject::Create("Camera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->set_orthographicSize(3.6f);                                         // 100 pixels a world unit
  Canvas* sign = ui::CreateWorldCanvas("sign", nullptr, {200, 100}, 100);  // 2 x 1 world units
  sign->transform()->SetPosition({3, 1, 0});
  Button* b = ui::CreateButton("b", sign->transform(), "Open", {200, 100});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Click({300 + 90, 100});  // inside, near the right edge
  EXPECT_EQ(clicks, 1);
  Click({300 + 110, 100});  // just outside
  EXPECT_EQ(clicks, 1);
  camObj->transform()->SetPosition({1, 0, 0});  // the view moves right: the sign moves left on screen
  Click({200, 100});
  EXPECT_EQ(clicks, 2);
}

}  // namespace
