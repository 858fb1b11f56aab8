// UI costs per frame: laying out a canvas of labelled buttons in a scrolling grid, routing a
// pointer through it, and building the draw list (text from the font cache).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_module.h"

namespace {

// Shared fixture for the three benchmarks, which differ only in the phase they time. The
// constructor builds the canvas and runs one frame before a timing loop starts. The pointer source
// captures this and reads pointer and pressed on each call, so a benchmark steers input by
// changing those fields, and a Scene must stay at its address.
struct Scene {
  explicit Scene(int buttons) {
    ui.SetScreenSizeSource([] { return engine::Vector2{1280, 720}; });
    ui.SetPointerSource([this](std::vector<engine::UiModule::PointerSample>& out) {
      out.push_back({0, pointer, pressed, 0});
    });
    engine::Canvas* c = engine::ui::CreateCanvas("Canvas");
    engine::ScrollView* sv = engine::ui::CreateScrollView("List", c->transform(), {1200, 680});
    auto* grid = sv->content->gameObject()->AddComponent<engine::GridLayout>();
    // With its gap a cell takes 116 units across, so ten fit in the 1200 wide view (10 * 116 - 6 =
    // 1154).
    grid->cellSize = {110, 50};
    grid->spacing = {6, 6};
    grid->fitHeight = true;
    for (int i = 0; i < buttons; ++i)
      engine::ui::CreateButton("b", sv->content->transform(), "Item " + std::to_string(i), {110, 50}, 18);
    eng.Frame(1.0 / 60);
  }
  engine::Engine eng;
  // Bound from eng, so it must stay declared after it.
  engine::UiModule& ui = eng.GetModule<engine::UiModule>();
  engine::Vector2 pointer{300, 400};
  bool pressed = false;
};

void BM_Layout(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  for (auto _ : state) s.ui.Layout();
}
BENCHMARK(BM_Layout)->Arg(100)->Arg(500);

void BM_LayoutAndRoute(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Flipping the state alternates press and release at one point.
    s.pressed = !s.pressed;
    s.ui.OnBeginFrame();
  }
}
BENCHMARK(BM_LayoutAndRoute)->Arg(100)->Arg(500);

void BM_DrawList(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  // An untimed first draw keeps one-time costs out of the loop.
  s.ui.OnDraw();
  for (auto _ : state) {
    s.ui.OnDraw();
    benchmark::DoNotOptimize(s.ui.lastDrawList().quads().size());
  }
}
BENCHMARK(BM_DrawList)->Arg(100)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
