// What starting a zombie level costs: the scene's build and its first frame (Awake, Start, the
// first update). Cold is the first level of a fresh engine; warm is its first visit after the mode's
// loading screen and another level of the house, as a player going from room to room; again is the same scene
// loaded a second time. The summary prints one line per scene, "load NAME: cold X ms, warm Y ms,
// again Z ms" (goal: warm < 100 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "content/zombies/menu_scenes.h"
#include "platform/core/engine.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"

namespace {

const std::vector<std::string> kLevelLoadScenes = {"Corridor1", "Room1_1",   "Room1_4",   "Corridor2",
                                                   "Room2_2",   "Corridor3", "Room3_3",   "Waves",
                                                   "Crowd",     "Rescue",    "Barricade", "Training"};

struct LevelLoadTimes {
  double cold = 0, warm = 0, again = 0;  // best ms seen
};
std::map<std::string, LevelLoadTimes> g_levelTimes;

void KeepBest(double& slot, double ms) {
  if (slot == 0 || ms < slot) slot = ms;
}

std::unique_ptr<engine::Engine> FreshEngine() {
  auto eng = std::make_unique<engine::Engine>();
  eng->random().Seed(1);
  eng->GetModule<engine::InputModule>();
  eng->GetModule<engine::RenderModule>().InitHeadless(1280, 720);
  engine::MutableLaunchOptions().headless = true;
  game::content::RegisterAllScenes();
  return eng;
}

// One load of `scene` through the registry, up to the end of its first frame, in ms.
double LoadLevelOnce(engine::Engine& eng, const std::string& scene) {
  const auto t0 = std::chrono::steady_clock::now();
  engine::SceneManager::LoadScene(scene);
  eng.ApplyPendingSceneLoad();
  eng.Frame(1.0 / 60.0);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LevelLoadCold(benchmark::State& state, std::string scene) {
  for (auto _ : state) {
    auto eng = FreshEngine();
    const double ms = LoadLevelOnce(*eng, scene);
    state.SetIterationTime(ms / 1000);
    KeepBest(g_levelTimes[scene].cold, ms);
  }
}

// The zombie mode's loading screen, run to its end (the main menu), as the game does once before
// the first level: it makes the damaged copies of the zombie sprites.
int g_loadingFrames = 0;
double g_loadingMs = 0;  // best whole run of the loading screen

void RunZombieLoadingScreen(engine::Engine& eng) {
  const auto t0 = std::chrono::steady_clock::now();
  engine::SceneManager::LoadScene(game::content::kZombieLoadingScene);
  eng.ApplyPendingSceneLoad();
  int frames = 0;
  for (; frames < 5000 && engine::SceneManager::GetActiveSceneName() != game::content::kZombieMainMenuScene; ++frames)
    eng.Frame(1.0 / 60.0);
  g_loadingFrames = frames;
  KeepBest(g_loadingMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
}

// The level a player comes from: the first corridor, or its first room for a corridor.
std::string LevelBefore(const std::string& scene) { return scene.starts_with("Corridor") ? "Room1_1" : "Corridor1"; }

void BM_LevelLoadWarm(benchmark::State& state, std::string scene) {
  for (auto _ : state) {
    auto eng = FreshEngine();
    RunZombieLoadingScreen(*eng);
    LoadLevelOnce(*eng, LevelBefore(scene));
    const double ms = LoadLevelOnce(*eng, scene);
    state.SetIterationTime(ms / 1000);
    KeepBest(g_levelTimes[scene].warm, ms);
  }
}

void BM_LevelLoadAgain(benchmark::State& state, std::string scene) {
  auto eng = FreshEngine();
  LoadLevelOnce(*eng, scene);
  for (auto _ : state) {
    const double ms = LoadLevelOnce(*eng, scene);
    state.SetIterationTime(ms / 1000);
    KeepBest(g_levelTimes[scene].again, ms);
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetStderr(false);
  for (const std::string& scene : kLevelLoadScenes) {
    benchmark::RegisterBenchmark(("BM_LevelLoadCold/" + scene).c_str(), BM_LevelLoadCold, scene)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LevelLoadWarm/" + scene).c_str(), BM_LevelLoadWarm, scene)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LevelLoadAgain/" + scene).c_str(), BM_LevelLoadAgain, scene)
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_loadingFrames > 0) std::printf("zombie loading screen: %d frames, %.1f ms\n", g_loadingFrames, g_loadingMs);
  for (const auto& [scene, t] : g_levelTimes)
    std::printf("load %s: cold %.1f ms, warm %.1f ms, again %.1f ms (goal warm < 100 ms)\n", scene.c_str(), t.cold,
                t.warm, t.again);
  return 0;
}
