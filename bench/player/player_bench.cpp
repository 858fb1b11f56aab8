// The shooter's costs: a volley of the shipped pump shotgun (8 rays, every hit along each ray
// kept, ordered and filtered, the hit records delivered) into 30 entities' hit triggers against the
// same 8 rays cast by raw Box2D on the same world with the triggers on (every hit, sorted); the same
// volley with pellets that deliver every hit; and a frame of the Range under its bot with the
// software renderer at 1, 10 and 30 targets. The summary prints "ratio shotgun_volley_vs_box2d"
// (goal <= 1.5), the milliseconds per Range frame, and what part of the volley is the trigger
// switching and what the ray query (the engine's single rays, and one fan for the shot).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "content/zombies/range_scene.h"
#include "content/zombies/weapon_prefab.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/ray_fan.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/render_module.h"
#include "player/weapon_cartridge.h"
#include "player/weapon_table.h"
#include "zombies/weapon_cartridge_entity.h"

namespace {

std::map<std::string, double> g_best;  // ns per iteration, best of the repetitions

void Keep(const std::string& name, double ns) {
  auto it = g_best.find(name);
  if (it == g_best.end() || ns < it->second) g_best[name] = ns;
}

class Body : public game::HittableEntity {
  ENGINE_COMPONENT(Body)
 public:
  int hits = 0;
  void OnSwitchTriggers(bool) override {}
  void OnHitBullet(const game::HitBullet&) override { ++hits; }
};

// 30 entities of three flesh triggers each between the muzzle and a wooden wall, and the shipped
// pump shotgun's cartridge ("buck_12": 8 pellets, +-6 degrees, each pellet delivering its first hit
// after ordering and filtering). `pierceAll` lets every pellet deliver every hit it keeps (up to
// 200, none filtered by distance): a hit record for each of ~190 hits a volley.
struct Volley {
  engine::Engine eng;
  engine::PhysicsMaterial2D flesh{"flesh"}, wood{"wood"};
  game::WeaponBulletLine cartridge;

  explicit Volley(bool pierceAll = false) {
    engine::Log::SetStderr(false);
    eng.random().Seed(1);
    game::WeaponCartridge::ResetStatics();
    for (int i = 0; i < 30; ++i) {
      engine::GameObject* go = engine::GameObject::Create("Zombie");
      go->transform()->SetPosition({2.0f + 0.5f * static_cast<float>(i), -1.0f + 0.07f * static_cast<float>(i % 5), 0});
      auto* body = go->AddComponent<Body>();
      for (int p = 0; p < 3; ++p) {
        engine::GameObject* part = engine::GameObject::Create("Part", go->transform());
        part->transform()->SetLocalPosition({0, 0.6f * static_cast<float>(p), 0});
        auto* c = part->AddComponent<engine::BoxCollider2D>();
        c->set_size({0.4f, 0.6f});
        c->set_isTrigger(true);
        c->set_sharedMaterial(&flesh);
        c->set_enabled(false);
      }
      game::WeaponCartridge::AddEntityTriggers(body);
    }
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition({20, 0, 0});
    wall->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Static);
    auto* box = wall->AddComponent<engine::BoxCollider2D>();
    box->set_size({1, 10});
    box->set_sharedMaterial(&wood);
    const game::WeaponTable table = game::LoadWeaponTable();
    game::content::WeaponBuildContext context;
    context.table = &table;
    if (const auto* buckshot = table.FindCartridge("buck_12"))
      cartridge.sourceBullets = game::content::CartridgeFor(*buckshot, context)->sourceBullets;
    if (cartridge.sourceBullets.bullets != 8) std::fprintf(stderr, "bench: the shotgun's cartridge was not found\n");
    cartridge.sourceBullets.layerBodies = ~0u;
    if (pierceAll) cartridge.sourceBullets.hitsBullet = game::HitsBullet(1, 200, 0, 100, game::ModeHit::FIRST);
    eng.Frame(0.02);
  }
  void Fire() { cartridge.ShotBullet(cartridge.sourceBullets, nullptr, {0, 0}, 0, 100); }
};

class AllHits : public b2RayCastCallback {
 public:
  struct Hit {
    b2Fixture* fixture;
    float fraction;
  };
  std::vector<Hit> hits;
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
    hits.push_back({f, fraction});
    return 1;
  }
};

void BM_ShotgunVolley(benchmark::State& state) {
  const bool pierceAll = state.range(0) != 0;
  Volley v(pierceAll);
  for (int i = 0; i < 50; ++i) v.Fire();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) v.Fire();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / 100;
    state.SetIterationTime(ns * 1e-9);
    Keep(pierceAll ? "pierce" : "volley", ns);
  }
}

void BM_RawBox2DVolley(benchmark::State& state) {
  Volley v;
  // The same world with the entities' triggers on, as the volley sees it.
  game::WeaponCartridge::ActivateTriggers(1);
  v.eng.Frame(0.02);
  game::WeaponCartridge::ActivateTriggers(1);
  b2World& world = engine::PhysicsWorld2D::Current()->b2();
  AllHits cb;
  size_t seen = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i)
      for (int k = 0; k < 8; ++k) {
        const float a = (-6.0f + 12.0f * static_cast<float>(k) / 7.0f) * 3.14159265f / 180.0f;
        cb.hits.clear();
        world.RayCast(&cb, {0, 0}, {30 * std::cos(a), 30 * std::sin(a)});
        std::sort(cb.hits.begin(), cb.hits.end(),
                  [](const AllHits::Hit& x, const AllHits::Hit& y) { return x.fraction < y.fraction; });
        seen += cb.hits.size();
      }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / 100;
    state.SetIterationTime(ns * 1e-9);
    Keep("raw", ns);
  }
  benchmark::DoNotOptimize(seen);
}

void BM_RangeFrame(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Engine eng;
  eng.random().Seed(1);
  eng.GetModule<engine::InputModule>().Init();
  if (!eng.GetModule<engine::RenderModule>().InitHeadless(1280, 720)) return state.SkipWithError("no renderer");
  const int targets = static_cast<int>(state.range(0));
  engine::SceneManager::Register("RangeBench", [targets](engine::Scene&) { game::content::BuildRange(targets, true); });
  engine::SceneManager::LoadScene("RangeBench");
  eng.ApplyPendingSceneLoad();
  for (int i = 0; i < 120; ++i) eng.Frame(1.0 / 60);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 60; ++i) eng.Frame(1.0 / 60);
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / 60;
    state.SetIterationTime(ns * 1e-9);
    Keep("range" + std::to_string(targets), ns);
  }
}

void BM_VolleyTriggersOn(benchmark::State& state) {
  Volley v;
  game::WeaponCartridge::ActivateTriggers(1);
  for (int i = 0; i < 50; ++i) v.Fire();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) v.Fire();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / 100;
    state.SetIterationTime(ns * 1e-9);
    Keep("on", ns);
  }
}
void BM_EngineRays(benchmark::State& state) {
  Volley v;
  game::WeaponCartridge::ActivateTriggers(1);
  v.Fire();
  size_t seen = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i)
      for (int k = 0; k < 8; ++k) {
        const float a = (-6.0f + 12.0f * static_cast<float>(k) / 7.0f) * 3.14159265f / 180.0f;
        seen += engine::Physics2D::RaycastAll({0, 0}, {std::cos(a), std::sin(a)}, 30, ~0u).size();
      }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / 100;
    state.SetIterationTime(ns * 1e-9);
    Keep("engine", ns);
  }
  benchmark::DoNotOptimize(seen);
}
// The same 8 rays through one fan opened over the shot's sector, as the tracer casts them.
void BM_FanRays(benchmark::State& state) {
  Volley v;
  game::WeaponCartridge::ActivateTriggers(1);
  v.Fire();
  engine::RayFan fan;
  std::vector<engine::RaycastHit2D> hits;
  size_t seen = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) {
      fan.Begin({0, 0}, {0, -3.2f}, {30, 3.2f});
      for (int k = 0; k < 8; ++k) {
        const float a = (-6.0f + 12.0f * static_cast<float>(k) / 7.0f) * 3.14159265f / 180.0f;
        fan.Cast({std::cos(a), std::sin(a)}, 30, ~0u, hits);
        seen += hits.size();
      }
      fan.End();
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / 100;
    state.SetIterationTime(ns * 1e-9);
    Keep("fan", ns);
  }
  benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_FanRays)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineRays)->Iterations(20)->Repetitions(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VolleyTriggersOn)->Iterations(20)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Five repetitions of the volleys and of the raw rays: the summary takes the best of each.
BENCHMARK(BM_ShotgunVolley)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DVolley)->Iterations(20)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RangeFrame)->Arg(1)->Arg(10)->Arg(30)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_best.count("volley") && g_best.count("raw"))
    std::printf("ratio shotgun_volley_vs_box2d: %.2f (goal <= 1.5; %.1f us vs %.1f us a volley)\n",
                g_best["volley"] / g_best["raw"], g_best["volley"] / 1000, g_best["raw"] / 1000);
  if (g_best.count("pierce") && g_best.count("raw"))
    std::printf("  every pellet delivering every hit it keeps (~190 hit records): %.2f x raw (%.1f us)\n",
                g_best["pierce"] / g_best["raw"], g_best["pierce"] / 1000);
  if (g_best.count("on") && g_best.count("engine") && g_best.count("fan") && g_best.count("raw"))
    std::printf(
        "  of which: the same volley with the triggers already on %.2f x raw; the engine's RaycastAll of the "
        "8 rays alone %.2f x raw, through one fan %.2f x raw\n",
        g_best["on"] / g_best["raw"], g_best["engine"] / g_best["raw"], g_best["fan"] / g_best["raw"]);
  for (int n : {1, 10, 30})
    if (g_best.count("range" + std::to_string(n)))
      std::printf("range bot frame, %d targets: %.2f ms\n", n, g_best["range" + std::to_string(n)] / 1e6);
  return 0;
}
