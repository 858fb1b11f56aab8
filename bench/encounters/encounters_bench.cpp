// The encounter's own cost in a room with 30 zombies on stage: one frame of the spawner and the
// room mode (their per-frame and per-step work) against one physics step of the same world. The
// summary prints "ratio spawner_mode_vs_physics" (goal < 0.05).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "content/zombies/zombie_prefab.h"
#include "content/zombies/zombie_wiring.h"
#include "encounters/manager_zombies.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "run/zombies_in_room.h"
#include "zombies/zombie_in_home.h"
#include "zombies/zombie_kind.h"

namespace {

std::map<std::string, double> g_best;  // ns per iteration, best of the repetitions

// The lookup comes before the write so that a new name is stored whatever its time; g_best[name]
// alone would insert a 0 that no later time could beat.
void Keep(const std::string& name, double ns) {
  auto it = g_best.find(name);
  if (it == g_best.end() || ns < it->second) g_best[name] = ns;
}

struct Room {
  engine::Engine eng;
  game::ManagerZombies* spawner = nullptr;
  game::ZombiesInRoom* mode = nullptr;

  Room() {
    engine::Log::SetStderr(false);
    eng.random().Seed(1);
    game::content::InstallZombieWiring();
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    // A box 1.2 high centred at y = -0.6 has its top at y = 0, the height of the spawn positions
    // below; their x runs from -6 to 5.6, well inside its width of 40.
    floor->transform()->SetPosition({0, -0.6f, 0});
    floor->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Static);
    floor->AddComponent<engine::BoxCollider2D>()->set_size({40, 1.2f});
    std::vector<game::ZombieKind> kinds = game::LoadZombieKinds();
    game::content::ZombieTemplateSettings t;
    t.faceLeft = true;
    engine::GameObject* prototype = game::content::BuildZombieTemplate(t);
    engine::GameObject* go = engine::GameObject::Create("Room");
    // Inactive until the spawner's settings and the mode component are in place, so that
    // activating the object finds both complete.
    go->SetActive(false);
    spawner = go->AddComponent<game::ManagerZombies>();
    spawner->total = 30;
    spawner->limitOnStage = 30;
    spawner->quantity = 30;
    spawner->periodAdd = 0;
    spawner->randomPosition = false;
    for (int i = 0; i < 30; ++i) spawner->positions.push_back({-6.0f + 0.4f * static_cast<float>(i), 0});
    game::ZombieWithCharacter kind;
    kind.zombie = prototype;
    if (!kinds.empty()) kind.characters = kinds.front().character;
    spawner->zombies.push_back(kind);
    mode = go->AddComponent<game::ZombiesInRoom>();
    go->SetActive(true);
    // Thirty frames of 0.02 s, 0.6 s of game time, pass before anything is measured, which keeps
    // the spawner's first frames out of the timings.
    for (int i = 0; i < 30; ++i) eng.Frame(0.02);
  }
};

// Points at main's local Room, set before the benchmarks run; its engine must outlive them, as the
// physics benchmark takes the current world from it.
Room* g_room = nullptr;

void BM_SpawnerAndModeFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    // A single pair is too short to time alone, so 1000 share two clock reads: 2 000 000 ns in all
    // gives 2000 ns a frame. Calling the two methods directly leaves out the rest of the engine's
    // frame.
    for (int i = 0; i < 1000; ++i) {
      g_room->spawner->Update();
      g_room->mode->FixedUpdate();
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / 1000;
    state.SetIterationTime(ns * 1e-9);
    Keep("mode", ns);
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  b2World& world = engine::PhysicsWorld2D::Current()->b2();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    // Steps the Box2D world itself, with 8 velocity and 3 position iterations, so the figure holds
    // no engine work around the step.
    for (int i = 0; i < 20; ++i) world.Step(0.02f, 8, 3);
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / 20;
    state.SetIterationTime(ns * 1e-9);
    Keep("physics", ns);
  }
}

BENCHMARK(BM_SpawnerAndModeFrame)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Room room;
  g_room = &room;
  int alive = 0;
  for (const game::ZombieInHome* z : engine::FindObjectsOfType<game::ZombieInHome>())
    if (!z->isDead) ++alive;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A benchmark left out by a command-line filter reads as 0 here, and the ratio then prints 0.00
  // instead of dividing by zero. With both run, 600 ns against 20 000 ns prints 0.03.
  const double mode = g_best["mode"], physics = g_best["physics"];
  std::printf("ratio spawner_mode_vs_physics: %.2f (goal < 0.05; %.2f us vs %.1f us a frame, %d zombies alive)\n",
              physics > 0 ? mode / physics : 0.0, mode / 1000, physics / 1000, alive);
  return 0;
}
