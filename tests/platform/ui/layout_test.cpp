// Canvas scaling, rect transforms, grid layout and scroll views.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/grid_layout.h"
#include "platform/ui/scroll_view.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Checks UI geometry by setting fields on canvases, rectangles, grids and scroll views and
// comparing the positions and sizes that come out. Where a result depends on a layout pass,
// ui.Layout() or a whole frame through Step() runs before the values are read. The fixture's
// canvas has scale 1 and its centre at pixel (640, 360), so tests subtract that point from world
// corners to get canvas coordinates.
class Layout : public uitest::UiFixture {};

// Uses its own engine instead of the fixture and passes each screen size straight to ScaleFor, so
// no frame has to run.
TEST(CanvasScale, ScaleWithScreenSizeFollowsTheMatchSetting) {
  Engine eng;
  Canvas* c = ui::CreateCanvas("c", {1280, 720});
  struct Case {
    Vector2 screen;
    float match, want;
  };
  // At 2560x720 the width ratio is 2 and the height ratio is 1. Match 0 takes the width, match 1
  // the height, and 0.5 their geometric mean, sqrt(2 * 1) or about 1.414, not the average 1.5.
  const Case cases[] = {
      {{1280, 720}, 0.5f, 1},
      {{2560, 1440}, 0.5f, 2},
      {{2560, 720}, 0, 2},
      {{2560, 720}, 1, 1},
      {{2560, 720}, 0.5f, std::sqrt(2.0f)},
      {{640, 720}, 0, 0.5f},
      {{1280, 720}, 7, 1},  // match clamped to 0..1
  };
  for (const Case& k : cases) {
    c->matchWidthOrHeight = k.match;
    EXPECT_NEAR(c->ScaleFor(k.screen), k.want, 1e-4f) << k.screen.x << "x" << k.screen.y << " match " << k.match;
  }
  c->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  c->scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(c->ScaleFor({2560, 1440}), 1.5f);
  c->scaleFactor = 0;  // refused: a zero factor would divide the canvas by zero
  EXPECT_FLOAT_EQ(c->ScaleFor({2560, 1440}), 1);
  c->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  // A reference width of 0 leaves no width ratio to take, so the scale has to fall back to 1
  // although the height ratio alone would be 2.
  c->referenceResolution = {0, 720};
  EXPECT_FLOAT_EQ(c->ScaleFor({2560, 1440}), 1);
}

TEST_F(Layout, RootCanvasCoversTheScreenInCanvasUnits) {
  screen = {1920, 1080};
  canvas->matchWidthOrHeight = 0;
  Step();
  // Both axes give 1.5 (1920 / 1280 and 1080 / 720), and the canvas rectangle is the screen
  // divided by that. Going back, the corner (640, 360) maps to 640 * 1.5 + 960 = 1920 and 360 *
  // 1.5 + 540 = 1080.
  EXPECT_FLOAT_EQ(canvas->scaleFactorInUse(), 1.5f);
  Rect r = canvas->rectTransform()->rect();
  EXPECT_FLOAT_EQ(r.width, 1280);
  EXPECT_FLOAT_EQ(r.height, 720);
  // The root sits on the screen, so world space is screen pixels.
  EXPECT_EQ(canvas->transform()->TransformPoint({640, 360}), (Vector2{1920, 1080}));
}

TEST_F(Layout, AnchorsPivotAndSizePlaceTheRectangle) {
  RectTransform* panel = ui::CreateRect("panel", root(), {400, 200});
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    Rect wantWorld;  // in canvas coordinates (centre origin)
  };
  // In the second case the parent's top-left corner is (-200, 100). Adding the position (5, -5)
  // puts the child's top-left pivot at (-195, 95), and 50 units of height bring the lower edge to
  // 45. In the third, the width is 400 - 20 = 380, centred on x = 0, so the left edge is -190.
  const Case cases[] = {
      // Centred point anchor: the pivot at the parent's centre plus the position.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-40, -5, 100, 50}},
      // Top-left corner, pivot top-left.
      {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {-195, 45, 100, 50}},
      // Stretched horizontally with 10 units cut from each side, 30 tall at the bottom.
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-20, 30}, {-190, -100, 380, 30}},
      // Stretched both ways: the parent's rectangle plus sizeDelta.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}},
  };
  RectTransform* child = ui::CreateRect("child", panel->transform(), {});
  // One child serves all the cases, so every field that affects placement is overwritten each time
  // and nothing carries over.
  for (const Case& k : cases) {
    child->anchorMin = k.anchorMin;
    child->anchorMax = k.anchorMax;
    child->pivot = k.pivot;
    child->anchoredPosition = k.pos;
    child->sizeDelta = k.sizeDelta;
    ui.Layout();
    Vector2 corners[4];
    child->GetWorldCorners(corners);
    // Corner 0 is the lower left one, the same corner that x and y of the expected rectangle
    // describe.
    Vector2 mn = corners[0] - Vector2{640, 360};
    EXPECT_NEAR(mn.x, k.wantWorld.x, 1e-3f);
    EXPECT_NEAR(mn.y, k.wantWorld.y, 1e-3f);
    EXPECT_NEAR(child->size().x, k.wantWorld.width, 1e-3f);
    EXPECT_NEAR(child->size().y, k.wantWorld.height, 1e-3f);
  }
}

TEST_F(Layout, StretchKeepsInsetsForAnyPivotAndSetSizeKeepsAnchors) {
  RectTransform* panel = ui::CreateRect("panel", root(), {400, 200});
  RectTransform* child = ui::CreateRect("child", panel->transform(), {});
  for (Vector2 pivot : {Vector2{0, 0}, Vector2{0.5f, 0.5f}, Vector2{1, 0.25f}}) {
    child->pivot = pivot;
    // The second argument gives insets from the right and top edges, while offsetMax is measured
    // outward from the upper anchor, hence the change of sign.
    child->Stretch({10, 20}, {30, 40});
    EXPECT_EQ(child->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(child->offsetMax(), (Vector2{-30, -40}));
  }
  // The anchors still span the 400x200 parent, and size is the parent's size plus sizeDelta, so
  // reaching 50x60 takes a sizeDelta of (-350, -140).
  child->SetSize({50, 60});
  EXPECT_EQ(child->size(), (Vector2{50, 60}));
  EXPECT_EQ(child->anchorMin, (Vector2{0, 0}));
}

TEST_F(Layout, ParentMovesAndResizesTheChildren) {
  RectTransform* panel = ui::CreateRect("panel", root(), {400, 200});
  RectTransform* child = ui::CreateRect("child", panel->transform(), {});
  child->Stretch();
  ui.Layout();
  // Only the panel changes; the stretched child has to follow. A width of 600 centred on x = 100
  // runs from -200 to 400, and a height of 100 from -50 to 50.
  panel->sizeDelta = {600, 100};
  panel->anchoredPosition = {100, 0};
  ui.Layout();
  Vector2 c[4];
  child->GetWorldCorners(c);
  EXPECT_EQ(c[0] - (Vector2{640, 360}), (Vector2{-200, -50}));
  EXPECT_EQ(c[2] - (Vector2{640, 360}), (Vector2{400, 50}));
}

TEST_F(Layout, GridPlacesActiveChildrenRowByRowAndFitsItsHeight) {
  RectTransform* panel = ui::CreateRect("grid", root(), {330, 10});
  // With the pivot at the top left, the panel's local origin is its top-left corner, which topLeft
  // below relies on, and fitting the height moves only the lower edge.
  panel->pivot = {0, 1};
  auto* grid = panel->gameObject()->AddComponent<GridLayout>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  // The order is left, right, top, bottom: the first cell starts at (5, -8).
  grid->padding = {5, 5, 8, 2};
  grid->fitHeight = true;
  std::vector<RectTransform*> items;
  for (int i = 0; i < 7; ++i) items.push_back(ui::CreateRect("item", panel->transform(), {1, 1}));
  items[1]->gameObject()->SetActive(false);  // skipped
  ui.Layout();
  // 330 - 10 padding + 10 spacing = 330 -> 3 columns of 110.
  EXPECT_EQ(grid->ColumnsFor(330), 3);
  // 6 active items: 2 rows -> 8 + 2 + 2 * 50 + 5 = 115.
  EXPECT_FLOAT_EQ(panel->size().y, 115);
  auto topLeft = [&](RectTransform* rt) {
    Vector2 c[4];
    rt->GetWorldCorners(c);
    return c[1] - panel->transform()->TransformPoint({0, 0});  // relative to the grid's top-left
  };
  // The inactive item leaves no gap, so items[2] takes the second cell at 5 + 110 = 115. items[4]
  // is the fourth active one and opens the second row at -8 - (50 + 5) = -63.
  EXPECT_EQ(topLeft(items[0]), (Vector2{5, -8}));
  EXPECT_EQ(topLeft(items[2]), (Vector2{115, -8}));
  EXPECT_EQ(topLeft(items[3]), (Vector2{225, -8}));
  EXPECT_EQ(topLeft(items[4]), (Vector2{5, -63}));
  EXPECT_EQ(items[6]->size(), (Vector2{100, 50}));
  // A set column count replaces the one fitted from the width: 6 active items now need 3 rows.
  grid->columns = 2;
  ui.Layout();
  EXPECT_FLOAT_EQ(panel->size().y, 8 + 2 + 3 * 50 + 2 * 5);
}

TEST_F(Layout, ScrollViewStaysInsideTheContentAndScrollsToTop) {
  ScrollView* sv = ui::CreateScrollView("sv", root(), {300, 208});  // viewport 200 tall
  sv->content->sizeDelta = {0, 1000};
  Step();
  EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1);
  // Position 1 is the top and 0 the bottom. Content of 1000 in a view of 200 can travel 800, which
  // is the anchored y expected at the bottom.
  sv->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(sv->verticalNormalizedPosition(), 0, 1e-5f);
  EXPECT_NEAR(sv->content->anchoredPosition.y, 800, 1e-3f);
  sv->ScrollToTop();
  EXPECT_NEAR(sv->content->anchoredPosition.y, 0, 1e-3f);
  // Wheel and drag never leave the content's edges.
  fingers[0] = {0, Screen({0, 0}), false, 0};
  // The fixture hands the wheel value to the first pointer sample and drops it when there is none,
  // which is why an unpressed pointer was placed over the view first.
  wheel = -100;
  Step();
  EXPECT_NEAR(sv->verticalNormalizedPosition(), 0, 1e-5f);
  // Pulling down moves the content back towards its top. The 900 units of travel exceed the 800
  // available, so the position has to stop at 1.
  Down({0, 0});
  Move({0, -150});
  Move({0, -900});
  Up();
  EXPECT_NEAR(sv->verticalNormalizedPosition(), 1, 1e-5f);
  // Content shorter than the view sits at the top.
  sv->content->sizeDelta = {0, 50};
  Step();
  EXPECT_NEAR(sv->content->anchoredPosition.y, 0, 1e-3f);
}

TEST_F(Layout, ScrollToTopBeforeTheFirstLayoutWaitsForIt) {
  ScrollView* sv = ui::CreateScrollView("sv", root(), {300, 208});
  RectTransform* content = sv->content.Get();
  auto* grid = content->gameObject()->AddComponent<GridLayout>();
  grid->cellSize = {90, 90};
  grid->fitHeight = true;
  for (int i = 0; i < 30; ++i) ui::CreateImage("cell", content->transform(), {1, 1});
  // Starting away from the top makes sure that the final 0 comes from the request and not from the
  // initial position.
  content->anchoredPosition = {0, 300};
  // The grid sets the content's height only during layout, so the request has to last until Step.
  // At most three 90-wide cells fit across 300, so 30 cells need at least 10 rows, or 900 units.
  sv->ScrollToTop();
  Step();
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
  EXPECT_GT(content->size().y, 200);
}

TEST_F(Layout, MaskClipsDrawingAndHitsOfTheContent) {
  ScrollView* sv = ui::CreateScrollView("sv", root(), {300, 208});
  sv->content->sizeDelta = {0, 1000};
  int clicks = 0;
  // A button far below the visible part of the content.
  Button* b = CountingButton("hidden", {0, -600}, clicks, sv->content->transform());
  auto* brt = b->GetComponent<RectTransform>();
  // Anchored to the top centre of the content, the button is centred 600 units below that edge,
  // far past the 200 that are visible.
  brt->anchorMin = brt->anchorMax = {0.5f, 1};
  Step();
  EXPECT_EQ(ui.Raycast(Screen({0, -600 + 104})), nullptr);  // outside the viewport: nothing is hit
  // Finds the button's face by its 200-unit width and the lack of a texture; text quads carry one.
  for (const UiQuad& q : ui.lastDrawList().quads())
    if (q.texture == nullptr && q.local.width == 200) {
      EXPECT_TRUE(q.clipped);
    }
}

}  // namespace
