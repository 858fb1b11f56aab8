// Costs that pools and big scenes meet: toggling pooled objects beside many unrelated live routines,
// and destroying many roots at once (the path a scene unload takes). The summary prints the ratio
// of the best times at the two sizes of each: a flat cost reads about 1, a linear one 4 for 4x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "platform/core/engine.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// A component with one routine that waits far past the benchmark's end.
class Sleeper : public Component {
  ENGINE_COMPONENT(Sleeper)
 public:
  void OnEnable() override { StartRoutine(Sleep()); }
  Routine Sleep() { co_await Wait::Seconds(1e9); }
};

class Empty : public Component {
  ENGINE_COMPONENT(Empty)
};

std::map<std::string, std::map<int, double>>& Best() {
  static std::map<std::string, std::map<int, double>> best;
  return best;
}
void Keep(const std::string& name, int n, double ms) {
  auto& slot = Best()[name];
  auto it = slot.find(n);
  if (it == slot.end() || ms < it->second) slot[n] = ms;
}
double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// 300 pooled objects, each with a routine, deactivated and activated again once per iteration,
// while `unrelated` other components keep one routine each.
void BM_RoutineToggle(benchmark::State& state) {
  const int unrelated = static_cast<int>(state.range(0));
  Engine eng;
  for (int i = 0; i < unrelated; ++i) GameObject::Create("busy")->AddComponent<Sleeper>();
  std::vector<GameObject*> pool;
  for (int i = 0; i < 300; ++i) {
    GameObject* go = GameObject::Create("pooled");
    go->AddComponent<Sleeper>();
    go->AddComponent<Empty>();
    pool.push_back(go);
  }
  eng.Frame(1.0 / 60);
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (GameObject* go : pool) go->SetActive(false);
    for (GameObject* go : pool) go->SetActive(true);
    const double ms = Ms(t0);
    Keep("routine_toggle", unrelated, ms);
    state.SetIterationTime(ms / 1000);
  }
  state.counters["routines"] = static_cast<double>(eng.routines().running());
  state.SetLabel("300 objects off and on beside " + std::to_string(unrelated) + " routines");
}
BENCHMARK(BM_RoutineToggle)->Arg(0)->Arg(2000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// `roots` scene roots of three objects each, destroyed in one frame.
void BM_DestroyRoots(benchmark::State& state) {
  const int roots = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Engine eng;
    std::vector<GameObject*> all;
    for (int i = 0; i < roots; ++i) {
      GameObject* go = GameObject::Create("root");
      go->AddComponent<Empty>();
      GameObject::Create("child", go->transform())->AddComponent<Empty>();
      GameObject::Create("child", go->transform());
      all.push_back(go);
    }
    eng.Frame(0);
    auto t0 = Clock::now();
    for (GameObject* go : all) Destroy(go);
    eng.Frame(0);
    const double ms = Ms(t0);
    Keep("destroy_roots", roots, ms);
    state.SetIterationTime(ms / 1000);
  }
  state.SetLabel(std::to_string(roots) + " roots of 3 objects destroyed in one frame");
}
BENCHMARK(BM_DestroyRoots)->Arg(1000)->Arg(4000)->Arg(16000)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintRatio(const char* name, int big, int small, const char* goal) {
  auto& m = Best()[name];
  if (!m.count(big) || !m.count(small) || m[small] <= 0) return;
  std::printf("ratio %s_%d_vs_%d: %.2f  (%.3f ms vs %.3f ms, goal %s)\n", name, big, small, m[big] / m[small], m[big],
              m[small], goal);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nbest times of the runs\n");
  PrintRatio("routine_toggle", 8000, 0, "<= 1.2");
  PrintRatio("destroy_roots", 16000, 4000, "<= 5");
  return 0;
}
