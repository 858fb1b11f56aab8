// Frame cost of the Sandbox scene, headless at 1280x720, with 1, 10 and 30 ragdolls: once they have
// come to rest on the floor, and while they fall (every ragdoll is dropped again every 90 frames).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <vector>

#include "content/demos/sandbox.h"
#include "content/demos/sandbox_components.h"
#include "content/demos/sandbox_zombie.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// Owns the engine and the loaded scene for one benchmark run. The ragdoll pointers are borrowed
// from that scene, and ok stays false when setup stops early, so callers check it before running
// frames.
struct SandboxRun {
  engine::Engine eng;
  std::vector<engine::GameObject*> ragdolls;
  bool ok = false;

  explicit SandboxRun(int count) {
    eng.random().Seed(1);
    eng.GetModule<engine::InputModule>().Init();
    if (!eng.GetModule<engine::RenderModule>().InitHeadless(1280, 720)) return;
    game::content::RegisterSandboxScene();
    engine::SceneManager::LoadScene(game::content::kSandboxScene);
    eng.ApplyPendingSceneLoad();
    eng.Frame(kDt);
    auto* spawner = engine::GameObject::Find("Spawner")->GetComponent<game::content::SandboxSpawner>();
    if (!spawner || !spawner->original) return;
    // The scene's own ragdoll counts as the first, so the loop below spawns only count - 1 more.
    ragdolls.push_back(spawner->original.Get());
    // Spreads the taps evenly in x: for count = 10 they run from 224 to 1056 in steps of 104. With
    // count = 1 there is no tap.
    for (int i = 1; i < count; ++i) spawner->TapAt({120.0f + 1040.0f * i / count, 60});
    // One tap that spawned nothing is enough to fail the run, so a result is never reported for
    // fewer ragdolls than asked.
    ok = spawner->spawned() == count - 1;
    // Spawned ragdolls are found as scene roots whose name starts with "Zombie"; the original is
    // skipped because it is already in the list.
    for (engine::Scene* s : engine::SceneManager::LoadedScenes())
      for (engine::GameObject* root : s->roots())
        if (root != ragdolls.front() && root->name().rfind("Zombie", 0) == 0) ragdolls.push_back(root);
  }
  // Places the ragdolls at even gaps from x = -5.5: ten of them stand 1.1 apart, the last at 4.4.
  void DropAll() {
    for (size_t i = 0; i < ragdolls.size(); ++i)
      game::content::PoseRagdoll(*ragdolls[i], {-5.5f + 11.0f * i / ragdolls.size(), 0.5f}, 10);
  }
};

void BM_SandboxAtRest(benchmark::State& state) {
  SandboxRun run(static_cast<int>(state.range(0)));
  if (!run.ok) return state.SkipWithError("the scene did not start");
  // Four simulated seconds to settle, outside the timed loop.
  for (int i = 0; i < 240; ++i) run.eng.Frame(kDt);
  for (auto _ : state) run.eng.Frame(kDt);
  state.counters["ragdolls"] = static_cast<double>(run.ragdolls.size());
}

void BM_SandboxFalling(benchmark::State& state) {
  SandboxRun run(static_cast<int>(state.range(0)));
  if (!run.ok) return state.SkipWithError("the scene did not start");
  int frame = 0;
  for (auto _ : state) {
    // Frame 0 drops too, so no settling is needed first. A drop comes every 1.5 simulated seconds,
    // and its cost is part of the measured time.
    if (frame++ % 90 == 0) run.DropAll();
    run.eng.Frame(kDt);
  }
  state.counters["ragdolls"] = static_cast<double>(run.ragdolls.size());
}

BENCHMARK(BM_SandboxAtRest)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SandboxFalling)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The 0 keeps a value already set in the environment. Both variables must be in place before SDL
  // picks its drivers.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
