// Engine core costs: a frame of many objects with empty components, and a deep queue of delayed calls.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace {

class Empty : public engine::Component {
  ENGINE_COMPONENT(Empty)
};

class Ticking : public engine::Component {
  ENGINE_COMPONENT(Ticking)
 public:
  int n = 0;
  void Update() override { ++n; }
};

// A component that queues one delayed call every frame, as a zombie does.
class Queuer : public engine::Component {
  ENGINE_COMPONENT(Queuer)
 public:
  int fired = 0;
  float delay = 0.1f;
  static void DeclareMethods(engine::MethodTable& m) { m.Add("Fire", &Queuer::Fire); }
  void Fire() { ++fired; }
  void Update() override { Invoke("Fire", delay); }
};

void BM_FrameOfEmptyComponents(benchmark::State& state) {
  engine::Engine eng;
  const int objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) {
    auto* go = engine::GameObject::Create("o");
    for (int k = 0; k < 10; ++k) go->AddComponent<Empty>();
  }
  eng.Frame(1.0 / 60);
  for (auto _ : state) eng.Frame(1.0 / 60);
  state.SetLabel(std::to_string(objects) + " objects x 10 empty components");
}
BENCHMARK(BM_FrameOfEmptyComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameOfUpdatingComponents(benchmark::State& state) {
  engine::Engine eng;
  for (int i = 0; i < 1000; ++i) {
    auto* go = engine::GameObject::Create("o");
    for (int k = 0; k < 10; ++k) go->AddComponent<Ticking>();
  }
  eng.Frame(1.0 / 60);
  for (auto _ : state) eng.Frame(1.0 / 60);
  state.SetLabel("1000 objects x 10 components with Update");
}
BENCHMARK(BM_FrameOfUpdatingComponents)->Unit(benchmark::kMicrosecond);

// 100 000 calls pending far in the future while 1000 objects each queue a call a frame and about
// as many come due: the cost of a deep queue on the calls that move.
void BM_PendingInvokes(benchmark::State& state) {
  engine::Engine eng;
  std::vector<Queuer*> qs;
  for (int i = 0; i < 1000; ++i) qs.push_back(engine::GameObject::Create("q")->AddComponent<Queuer>());
  for (int f = 0; f < 100; ++f)
    for (auto* q : qs) q->Invoke("Fire", 1e6f + f);  // never due while the benchmark runs
  for (int f = 0; f < 30; ++f) eng.Frame(1.0 / 60);  // steady state: ~6 per object from Update
  for (auto _ : state) eng.Frame(1.0 / 60);
  state.counters["pending"] = static_cast<double>(eng.invokes().pending());
  state.SetLabel("1000 objects queuing and firing a call a frame beside 100k pending");
}
BENCHMARK(BM_PendingInvokes)->Unit(benchmark::kMicrosecond);

void BM_ScheduleAndCancel(benchmark::State& state) {
  engine::Engine eng;
  auto* q = engine::GameObject::Create("q")->AddComponent<Queuer>();
  for (auto _ : state) {
    q->Invoke("Fire", 1.0f);
    q->CancelInvoke("Fire");
  }
}
BENCHMARK(BM_ScheduleAndCancel);

void BM_InstantiateTree(benchmark::State& state) {
  engine::Engine eng;
  auto* tpl = engine::GameObject::CreateTemplate("tpl");
  for (int i = 0; i < 11; ++i) engine::GameObject::Create("part", tpl->transform())->AddComponent<Empty>();
  for (auto _ : state) {
    auto* c = engine::Instantiate(tpl);
    engine::Destroy(c);
    eng.Frame(0);
  }
  state.SetLabel("copy + destroy of a 12-object tree");
}
BENCHMARK(BM_InstantiateTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
