// Drawing cost on the headless software renderer: a frame of N turning sprites through the
// engine, measured against a bare SDL_RenderCopyExF loop drawing the same sprites in the same run
// (counter "ratio" = ours / bare), and the upload that follows Texture2D::Apply().
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "platform/render/sprite_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

// World position in units and a turn in degrees. Both drawing paths read the same list, so they
// place the same sprites.
struct Placement {
  float x, y, degrees;
};

// The fixed seed gives the same layout on each call, so runs with the same count stay comparable.
std::vector<Placement> Layout(int n) {
  std::vector<Placement> out;
  uint32_t seed = 12345;
  auto next = [&] {
    // Relies on unsigned wrap-around. The low 8 bits are dropped and the remaining 24 are divided
    // by 2^24, which a float holds exactly, so next() yields values from 0 up to but not including
    // 1.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / float(1 << 24);
  };
  // The ranges cover the view: 12.8 by 7.2 units at 100 px per unit is 1280x720. The braces fix
  // the order of the three draws as x, y, degrees.
  for (int i = 0; i < n; ++i) out.push_back({next() * 12.8f - 6.4f, next() * 7.2f - 3.6f, next() * 360});
  return out;
}

// range(0): sprites; range(1): 1 for bilinear filtering, 0 for point.
void BM_SpritesFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool bilinear = state.range(1) != 0;
  engine::Engine eng;
  auto& render = eng.GetModule<engine::RenderModule>();
  if (!render.InitHeadless(1280, 720)) {
    state.SkipWithError("no headless renderer");
    return;
  }
  auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  // Half the view height: 7.2 units over 720 pixels gives the 100 px per unit that the bare loop
  // hard-codes. Change one and the two paths no longer draw the same picture.
  cam->set_orthographicSize(3.6f);
  auto tex = engine::Texture2D::Create(64, 64, "bench");
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) tex->SetPixel32(x, y, engine::Color32(uint8_t(x * 4), uint8_t(y * 4), 128, 255));
  tex->set_filterMode(bilinear ? engine::FilterMode::Bilinear : engine::FilterMode::Point);
  tex->Apply();
  auto sprite = engine::Sprite::FromTexture(tex, 100);
  const auto layout = Layout(n);
  std::vector<engine::Transform*> transforms;
  for (const auto& p : layout) {
    auto* go = engine::GameObject::Create("S");
    go->transform()->SetPosition({p.x, p.y, 0});
    go->AddComponent<engine::SpriteRenderer>()->set_sprite(sprite);
    transforms.push_back(go->transform());
  }
  eng.Frame(1.0 / 60);  // first upload and starts
  SDL_Renderer* sdl = render.sdlRenderer();
  // The bare loop draws from the texture the render module uploaded, so both paths share pixels
  // and filter setting.
  SDL_Texture* sdlTex = render.Upload(*tex);

  // Sums over the whole run. The ratio is taken from these totals, not averaged frame by frame.
  double oursSeconds = 0, bareSeconds = 0;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    auto t0 = Clock::now();
    // Each sprite turns one degree per frame. Writing the transforms is inside the timed span, so
    // it counts as part of the engine's cost.
    for (int i = 0; i < n; ++i) transforms[i]->SetLocalEulerZ(layout[i].degrees + frame);
    eng.Frame(1.0 / 60);
    auto t1 = Clock::now();
    // The same sprites, straight to SDL: 64 px at 100 px per unit on a 100 px per unit output.
    SDL_SetRenderDrawColor(sdl, 49, 77, 120, 255);
    SDL_RenderClear(sdl);
    for (int i = 0; i < n; ++i) {
      const Placement& p = layout[i];
      // World y points up and SDL's y points down, so y is subtracted; the 32 moves from the
      // sprite's centre to its corner. A sprite at (1, 1) gets its corner at (708, 228).
      SDL_FRect dst{640 + p.x * 100 - 32, 360 - p.y * 100 - 32, 64, 64};
      // SDL turns clockwise for positive angles, hence the minus sign. The null centre means
      // rotation about the middle of dst.
      SDL_RenderCopyExF(sdl, sdlTex, nullptr, &dst, -(p.degrees + frame), nullptr, SDL_FLIP_NONE);
    }
    // SDL queues draw calls. Without the flush before t2 the work could run later, inside the next
    // frame's engine timing.
    SDL_RenderFlush(sdl);
    auto t2 = Clock::now();
    oursSeconds += std::chrono::duration<double>(t1 - t0).count();
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ours_ms"] = benchmark::Counter(oursSeconds * 1e3 / frame);
  state.counters["bare_ms"] = benchmark::Counter(bareSeconds * 1e3 / frame);
  state.counters["ratio"] = benchmark::Counter(bareSeconds > 0 ? oursSeconds / bareSeconds : 0);
}
BENCHMARK(BM_SpritesFrame)->ArgsProduct({{300, 2000}, {0, 1}})->Unit(benchmark::kMillisecond);

// Times a one-pixel change, Apply() and the upload after it. The first Upload comes before the
// loop, so the loop sees only repeated uploads.
void BM_ApplyUpload(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  engine::Engine eng;
  auto& render = eng.GetModule<engine::RenderModule>();
  if (!render.InitHeadless(256, 256)) {
    state.SkipWithError("no headless renderer");
    return;
  }
  auto tex = engine::Texture2D::Create(size, size, "apply");
  render.Upload(*tex);
  uint8_t v = 0;
  for (auto _ : state) {
    // v wraps from 255 to 0, and the modulo keeps x inside the texture: at size 128, v = 130
    // writes x = 2.
    tex->SetPixel32(v % size, 0, engine::Color32(v, v, v, 255));
    ++v;
    tex->Apply();
    benchmark::DoNotOptimize(render.Upload(*tex));
  }
  // Counts the full texture at 4 bytes a pixel, 65536 bytes per iteration at size 128, although
  // only one pixel changes.
  state.SetBytesProcessed(state.iterations() * int64_t(size) * size * 4);
}
BENCHMARK(BM_ApplyUpload)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
