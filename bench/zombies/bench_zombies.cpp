// The zombies' own cost. A frame of 30 living zombies from the real template (brain, animator,
// the pose after the animation, the queued delayed calls) with 6 corpses on the floor, against
// raw Box2D stepping the same 36 ragdolls of 11 bodies as if all of them were simulated; and the
// death of one zombie (the ragdoll waking, its muscles, the corpse ring) in microseconds; and the
// same 30 zombies and 6 corpses drawn by the software renderer, a whole frame in milliseconds.
// The combat frame adds continuous fire into that crowd (an SMG and a pump shotgun from the
// weapon table, each at its own rate, sweeping through the bodies): logic, animation, physics and
// the hit traces against the same raw Box2D stepping, and the same frame drawn.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "content/zombies/weapon_prefab.h"
#include "content/zombies/zombie_prefab.h"
#include "content/zombies/zombie_wiring.h"
#include "platform/anim/controller_cache.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "player/weapon_cartridge.h"
#include "player/weapon_table.h"
#include "zombies/zombie_characteristic.h"
#include "zombies/zombie_in_home.h"

namespace {

constexpr int kLive = 30, kCorpses = 6, kFrames = 300;
constexpr float kDt = 1.0f / 60;

double ourMs = 0, rawMs = 0, deathUs = 0, drawnMs = 0, combatMs = 0, combatDrawnMs = 0, combatHits = 0;

struct Scene {
  engine::Engine eng;
  std::vector<game::ZombieInHome*> zombies;
  engine::GameObject* original = nullptr;
  std::shared_ptr<game::ZombieCharacteristic> kind = std::make_shared<game::ZombieCharacteristic>();

  explicit Scene(bool draw = false) {
    if (draw) {
      eng.GetModule<engine::InputModule>().Init();
      eng.GetModule<engine::RenderModule>().InitHeadless(1280, 720);
      engine::GameObject* cam = engine::GameObject::Create("Main Camera");
      cam->set_tag("MainCamera");
      cam->AddComponent<engine::Camera>()->set_orthographicSize(3.6f);
      cam->transform()->SetPosition({4, 2.5f, -10});
    }
    game::ZombieInHome::ResetStatics();
    engine::Physics2D::IgnoreLayerCollision(game::content::ZombieLayer(), game::content::ZombieLayer());
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Static);
    floor->AddComponent<engine::BoxCollider2D>()->set_size({400, 1});
    kind->animatorController = engine::ControllerCache::Load("zombies/zombie.json");
    kind->damageSkin = false;
    game::content::ZombieTemplateSettings s;
    s.faceLeft = true;
    original = game::content::BuildZombieTemplate(s);
  }
  game::ZombieInHome* Spawn(float x) {
    engine::GameObject* go = engine::Instantiate(original);
    go->transform()->SetPosition({x, 0, 0});
    auto* z = go->GetComponent<game::ZombieInHome>();
    z->character = kind;
    z->speedMove = -0.8f;
    z->scaleSpeedMove = 1;
    z->timeHideDead = 0;
    zombies.push_back(z);
    return z;
  }
};

// Two guns left of the crowd at chest height, each firing at its table rate, the aim sweeping
// through the bodies so every ray meets several of them.
struct Guns {
  struct Gun {
    std::shared_ptr<game::WeaponCartridge> cartridge;
    double pause = 1, next = 0;
  };
  game::WeaponTable table = game::LoadWeaponTable();
  game::content::WeaponBuildContext context;
  std::vector<Gun> guns;
  double now = 0;

  Guns() {
    context.table = &table;
    for (const char* id : {"smg", "shotgun"}) {
      const game::WeaponSpec* w = table.FindWeapon(id);
      const game::CartridgeSpec* c = w ? table.FindCartridge(w->cartridge) : nullptr;
      if (!c) continue;
      guns.push_back({game::content::CartridgeFor(*c, context), 60.0 / std::max(1, w->shotsInMinute)});
    }
  }
  void Frame(float dt) {
    now += dt;
    for (size_t i = 0; i < guns.size(); ++i) {
      Gun& g = guns[i];
      if (now < g.next) continue;
      g.next = now + g.pause;
      const float aim = 4.0f * std::sin(static_cast<float>(now) * 2.0f + static_cast<float>(i));
      g.cartridge->ShotBullet(g.cartridge->sourceBullets, nullptr, {-4.5f, 1.1f}, aim, 100);
    }
  }
};

// Counts the hit records the traces hand out, to show the fire reached the crowd.
int g_hitsDelivered = 0;

void BM_CombatFrame(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  for (auto _ : state) {
    Scene scene(draw);
    game::WeaponCartridge::ResetStatics();
    game::content::InstallZombieWiring();  // zombies join the cartridges' registry as the levels have them
    scene.kind->health = 1000000;          // under fire all through, and still 30 standing at the end
    for (int i = 0; i < kLive + kCorpses; ++i) scene.Spawn(static_cast<float>(i) * (draw ? 0.33f : 0.8f) - 2);
    scene.eng.Frame(kDt);
    game::ZombieInHome::set_maxRagdolls(kCorpses);
    for (int i = 0; i < kCorpses; ++i) scene.zombies[static_cast<size_t>(kLive + i)]->Death();
    Guns guns;
    game::WeaponCartridge::onDeliveredHit = [](const game::HitBullet&) { ++g_hitsDelivered; };
    for (int i = 0; i < 30; ++i) scene.eng.Frame(kDt);
    g_hitsDelivered = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
      guns.Frame(kDt);
      scene.eng.Frame(kDt);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    game::WeaponCartridge::onDeliveredHit = nullptr;
    double& best = draw ? combatDrawnMs : combatMs;
    best = best == 0 ? ms : std::min(best, ms);
    combatHits = g_hitsDelivered;
    state.SetIterationTime(ms / 1000);
  }
  state.SetLabel(draw ? "30 zombies + 6 corpses under fire, 300 frames, drawn"
                      : "30 zombies + 6 corpses under fire, 300 frames");
}

void BM_ZombieFrame(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  for (auto _ : state) {
    Scene scene(draw);
    // Drawn, they stand within the view: 36 across 12 units.
    for (int i = 0; i < kLive + kCorpses; ++i) scene.Spawn(static_cast<float>(i) * (draw ? 0.33f : 3.0f) - 2);
    scene.eng.Frame(kDt);
    game::ZombieInHome::set_maxRagdolls(kCorpses);
    for (int i = 0; i < kCorpses; ++i) scene.zombies[static_cast<size_t>(kLive + i)]->Death();
    for (int i = 0; i < 30; ++i) scene.eng.Frame(kDt);  // past the first queued calls
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) scene.eng.Frame(kDt);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    double& best = draw ? drawnMs : ourMs;
    best = best == 0 ? ms : std::min(best, ms);
    state.SetIterationTime(ms / 1000);
  }
  state.SetLabel(draw ? "30 zombies + 6 corpses, 300 frames, drawn" : "30 zombies + 6 corpses, 300 frames");
}

void BM_RawRagdolls(benchmark::State& state) {
  for (auto _ : state) {
    Scene scene;  // the same bodies, read from the template
    for (int i = 0; i < kLive + kCorpses; ++i) scene.Spawn(static_cast<float>(i) * 3.0f);
    scene.eng.Frame(kDt);
    b2World world({0, -9.81f});
    b2BodyDef fd;
    fd.position.Set(0, -0.5f);
    b2PolygonShape fs;
    fs.SetAsBox(200, 0.5f);
    world.CreateBody(&fd)->CreateFixture(&fs, 0);
    for (game::ZombieInHome* z : scene.zombies) {
      std::vector<b2Body*> bodies;
      for (const auto& ref : z->rigidbodies) {
        const engine::Rigidbody2D* rb = ref.Get();
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        const engine::Vector3 p = rb->transform()->position();
        bd.position.Set(p.x, p.y);
        b2Body* b = world.CreateBody(&bd);
        b2PolygonShape shape;
        shape.SetAsBox(0.12f, 0.28f);
        b2FixtureDef d;
        d.shape = &shape;
        d.density = 1;
        d.filter.groupIndex = -1;
        b->CreateFixture(&d);
        if (!bodies.empty()) {
          b2RevoluteJointDef j;
          j.Initialize(b, bodies.front(), b->GetPosition());
          j.enableLimit = true;
          j.lowerAngle = -0.7f;
          j.upperAngle = 0.7f;
          world.CreateJoint(&j);
        }
        bodies.push_back(b);
      }
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) world.Step(kDt, 8, 3);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    rawMs = rawMs == 0 ? ms : std::min(rawMs, ms);
    state.SetIterationTime(ms / 1000);
  }
  state.SetLabel("36 ragdolls of 11 bodies, 300 steps, raw Box2D");
}

void BM_Death(benchmark::State& state) {
  for (auto _ : state) {
    Scene scene;
    constexpr int n = 40;
    for (int i = 0; i < n; ++i) scene.Spawn(static_cast<float>(i) * 3.0f);
    scene.eng.Frame(kDt);
    scene.eng.Frame(kDt);
    const auto t0 = std::chrono::steady_clock::now();
    for (game::ZombieInHome* z : scene.zombies) z->Death();
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / n;
    deathUs = deathUs == 0 ? us : std::min(deathUs, us);
    state.SetIterationTime(us / 1e6);
  }
  state.SetLabel("one death: ragdoll wake, muscles, corpse ring");
}

BENCHMARK(BM_RawRagdolls)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZombieFrame)->Arg(0)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZombieFrame)->Arg(1)->Iterations(1)->Repetitions(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombatFrame)->Arg(0)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombatFrame)->Arg(1)->Iterations(1)->Repetitions(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Death)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nbest of the repetitions, wall time of 300 frames or steps\n");
  std::printf("zombies frame %.1f ms, raw Box2D %.1f ms\n", ourMs, rawMs);
  std::printf("ratio zombies_logic_vs_box2d: %.2f (goal <= 1.5)\n", rawMs > 0 ? ourMs / rawMs : 0.0);
  std::printf("death of one zombie: %.1f us\n", deathUs);
  std::printf("a drawn frame at 30 zombies + 6 corpses (software renderer): %.2f ms\n", drawnMs / kFrames);
  std::printf("combat frame %.1f ms (%d hit records delivered), raw Box2D %.1f ms\n", combatMs,
              static_cast<int>(combatHits), rawMs);
  std::printf("ratio combat_frame_vs_box2d: %.2f (goal <= 2.0)\n", rawMs > 0 ? combatMs / rawMs : 0.0);
  std::printf("a drawn combat frame at 1280x720 (software renderer): %.2f ms\n", combatDrawnMs / kFrames);
  return 0;
}
