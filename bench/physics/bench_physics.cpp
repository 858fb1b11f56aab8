// Ragdoll stepping cost: 30, 100 and 300 ragdolls of 11 bodies and 10 hinges falling onto a floor,
// zombies not colliding with each other, 600 steps at the fixed step. Each count is stepped
// through our layer (whole engine frames) and through raw Box2D on an identical world in the same
// run; the summary prints the ratio of the totals and the worst single step of each.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace {

using namespace engine;

constexpr int kSteps = 600;
constexpr float kDt = 0.02f;
constexpr int kZombieLayer = 8;

struct Part {
  Vector2 center, size;
  int parent;      // index of the part it hangs from, -1 for the torso
  Vector2 anchor;  // hinge point, relative to the ragdoll's origin
};

// Torso, head, pelvis, two upper and two lower arms, two upper and two lower legs.
const Part kParts[11] = {
    {{0, 1.4f}, {0.5f, 0.8f}, -1, {}},
    {{0, 2.0f}, {0.35f, 0.35f}, 0, {0, 1.8f}},
    {{0, 0.85f}, {0.45f, 0.3f}, 0, {0, 1.0f}},
    {{-0.4f, 1.6f}, {0.3f, 0.15f}, 0, {-0.25f, 1.6f}},
    {{0.4f, 1.6f}, {0.3f, 0.15f}, 0, {0.25f, 1.6f}},
    {{-0.7f, 1.6f}, {0.3f, 0.12f}, 3, {-0.55f, 1.6f}},
    {{0.7f, 1.6f}, {0.3f, 0.12f}, 4, {0.55f, 1.6f}},
    {{-0.12f, 0.5f}, {0.16f, 0.4f}, 2, {-0.12f, 0.7f}},
    {{0.12f, 0.5f}, {0.16f, 0.4f}, 2, {0.12f, 0.7f}},
    {{-0.12f, 0.12f}, {0.14f, 0.36f}, 7, {-0.12f, 0.3f}},
    {{0.12f, 0.12f}, {0.14f, 0.36f}, 8, {0.12f, 0.3f}},
};

Vector2 Origin(int i) { return {static_cast<float>(i % 30) * 1.2f - 18, 1.0f + static_cast<float>(i / 30) * 0.5f}; }

struct Run {
  double total = 0;  // thread CPU time, so a busy machine's preemptions do not count
  double worst = 0;  // wall time of the slowest step
};

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Times each step; returns the total and the worst, in milliseconds.
template <class F>
Run Time(F&& step) {
  Run r;
  double cpu0 = ThreadCpuMs();
  for (int s = 0; s < kSteps; ++s) {
    auto t0 = std::chrono::steady_clock::now();
    step();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.worst = std::max(r.worst, ms);
  }
  r.total = ThreadCpuMs() - cpu0;
  return r;
}

std::map<int, Run>& Best(bool raw) {
  static std::map<int, Run> ours, box2d;
  return raw ? box2d : ours;
}

void Keep(bool raw, int n, const Run& r) {
  auto& best = Best(raw);
  auto it = best.find(n);
  if (it == best.end() || r.total < it->second.total) best[n] = r;
}

// ---------------------------------------------------------------- through our layer

void BuildLayerWorld(int count) {
  PhysicsWorld2D& world = Engine::Current()->GetModule<PhysicsWorld2D>();
  world.IgnoreLayerCollision(kZombieLayer, kZombieLayer);
  GameObject* floor = GameObject::Create("floor");
  floor->transform()->SetPosition({0, -0.5f});
  floor->AddComponent<BoxCollider2D>()->set_size({200, 1});
  for (int i = 0; i < count; ++i) {
    GameObject* root = GameObject::Create("zombie");
    root->transform()->SetPosition(Origin(i));
    std::vector<Rigidbody2D*> bodies;
    for (const Part& p : kParts) {
      GameObject* g = GameObject::Create("part", root->transform());
      g->set_layer(kZombieLayer);
      g->transform()->SetLocalPosition(p.center);
      bodies.push_back(g->AddComponent<Rigidbody2D>());
      g->AddComponent<BoxCollider2D>()->set_size(p.size);
      if (p.parent >= 0) {
        auto* h = g->AddComponent<HingeJoint2D>();
        h->set_anchor(p.anchor - p.center);
        h->set_connectedBody(bodies[static_cast<size_t>(p.parent)]);
        h->set_limits({-45, 45});
        h->set_useLimits(true);
      }
    }
  }
}

void BM_Layer(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Engine eng;
    eng.time().fixedDeltaTime = kDt;
    BuildLayerWorld(count);
    eng.GetModule<PhysicsWorld2D>().Sync();
    Run r = Time([&] { eng.Frame(kDt); });
    Keep(false, count, r);
    state.SetIterationTime(r.total / 1000);
    state.counters["worst_step_ms"] = r.worst;
  }
  state.SetLabel(std::to_string(count) + " ragdolls, 600 steps, our layer");
}

// ---------------------------------------------------------------- raw Box2D

void BuildRawWorld(b2World& world, int count) {
  b2BodyDef fd;
  fd.position.Set(0, -0.5f);
  b2Body* floor = world.CreateBody(&fd);
  b2PolygonShape fs;
  fs.SetAsBox(100, 0.5f);
  b2FixtureDef ffd;
  ffd.shape = &fs;
  ffd.friction = 0.4f;
  floor->CreateFixture(&ffd);
  for (int i = 0; i < count; ++i) {
    Vector2 o = Origin(i);
    std::vector<b2Body*> bodies;
    for (const Part& p : kParts) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.position.Set(o.x + p.center.x, o.y + p.center.y);
      bd.angularDamping = 0.05f;
      b2Body* b = world.CreateBody(&bd);
      b2PolygonShape s;
      Vector2 h = p.size * 0.5f;
      b2Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
      s.Set(corners, 4);
      b2FixtureDef d;
      d.shape = &s;
      d.density = 1;
      d.friction = 0.4f;
      d.filter.groupIndex = -1;  // zombies never collide with zombies
      b->CreateFixture(&d);
      bodies.push_back(b);
      if (p.parent >= 0) {
        b2RevoluteJointDef j;
        j.bodyA = b;
        j.bodyB = bodies[static_cast<size_t>(p.parent)];
        b2Vec2 anchor(o.x + p.anchor.x, o.y + p.anchor.y);
        j.localAnchorA = j.bodyA->GetLocalPoint(anchor);
        j.localAnchorB = j.bodyB->GetLocalPoint(anchor);
        j.enableLimit = true;
        j.lowerAngle = -45 * b2_pi / 180;
        j.upperAngle = 45 * b2_pi / 180;
        world.CreateJoint(&j);
      }
    }
  }
}

void BM_RawBox2D(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    b2World world({0, -9.81f});
    BuildRawWorld(world, count);
    Run r = Time([&] { world.Step(kDt, 8, 3); });
    Keep(true, count, r);
    state.SetIterationTime(r.total / 1000);
    state.counters["worst_step_ms"] = r.worst;
  }
  state.SetLabel(std::to_string(count) + " ragdolls, 600 steps, raw Box2D");
}

// Alternate the two per count so both see the same machine state.
BENCHMARK(BM_RawBox2D)->Arg(30)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layer)->Arg(30)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBox2D)->Arg(100)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layer)->Arg(100)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBox2D)->Arg(300)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layer)->Arg(300)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nbest of the repetitions; totals are thread CPU time of 600 steps, worst steps wall time\n");
  std::printf("ragdolls  raw total ms  layer total ms  ratio (goal <= 1.10)  worst step raw / layer ms\n");
  for (auto& [n, ours] : Best(false)) {
    auto it = Best(true).find(n);
    if (it == Best(true).end()) continue;
    const Run& raw = it->second;
    std::printf("%8d  %12.1f  %14.1f  %20.3f  %10.2f / %.2f\n", n, raw.total, ours.total, ours.total / raw.total,
                raw.worst, ours.worst);
  }
  return 0;
}
