// Sword-mode cost. A whole frame of "Main" while the bot plays (physics, logic, UI and software
// drawing at 1280x720), and the sword's physics through our layer (bodies, the motor-driven hinge,
// the walk and the contact callbacks) against raw Box2D on an identical world of 20 characters
// swinging their swords over a walled floor, 1500 steps. The summary prints the frame time and
// the ratio of the fastest physics totals (goal <= 1.2).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <ctime>

#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/core/launch_options.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/render_module.h"
#include "sword/data_mgr.h"

namespace {

using namespace engine;

// Both physics benchmarks build from these constants; they must stay shared for the ratio to
// compare equal work. 1500 steps of 0.02 s are 30 simulated seconds.
constexpr int kCharacters = 20;
constexpr int kSteps = 1500;
constexpr float kDt = 0.02f;
constexpr float kSpeed = 250;  // degrees per second; torque half of it

// CPU time of the calling thread only: waiting, other processes and work done on other threads are
// not counted.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Characters stand 6 units apart, and each wall sits 3 units to the right of its character,
// halfway to the next.
float X(int i) { return static_cast<float>(i) * 6.0f; }

// Results that main prints after the run. In layerMs and rawMs, 0 means no run yet and later runs
// keep the lowest time; frameMs holds the latest average.
double frameMs = 0, layerMs = 0, rawMs = 0;

void BM_SwordFrame(benchmark::State& state) {
  for (auto _ : state) {
    Engine eng;
    eng.GetModule<InputModule>();
    eng.GetModule<RenderModule>().InitHeadless(1280, 720);
    // This option is global, so it is set before the scene loads and cleared at the end of the
    // iteration, leaving it off for benchmarks that follow.
    MutableLaunchOptions().autoplay = true;
    game::DataMgr::ResetStatics();
    game::DataMgr::tutorial = 0;
    game::content::RegisterAllScenes();
    SceneManager::LoadScene("Main");
    eng.ApplyPendingSceneLoad();
    for (int i = 0; i < 120; ++i) eng.Frame(1.0 / 60.0);  // menu, start, first steps
    const int frames = 300;
    const double t0 = ThreadCpuMs();
    for (int i = 0; i < frames; ++i) eng.Frame(1.0 / 60.0);
    frameMs = (ThreadCpuMs() - t0) / frames;
    // One iteration plays 420 frames but reports the average of the last 300, so the table shows
    // the cost of a single frame.
    state.SetIterationTime(frameMs / 1000);
    MutableLaunchOptions().autoplay = false;
  }
}

// Counts the sword's contacts the way the game's sword hears them.
class ContactCounter : public Component, public ICollision2DListener {
  ENGINE_COMPONENT(ContactCounter)
 public:
  int events = 0;
  // Enter and stay both count, matching BeginContact and PreSolve in RawCounter, so both sides pay
  // for a callback that does almost nothing.
  void OnCollisionEnter2D(const Collision2D&) override { ++events; }
  void OnCollisionStay2D(const Collision2D&) override { ++events; }
};

// The world is rebuilt in each iteration, outside the timed part, so every run starts from the
// same poses.
void BM_Layer(benchmark::State& state) {
  for (auto _ : state) {
    Engine eng;
    // The fixed step equals the frame time passed below, to match the one world.Step per loop on
    // the raw side.
    Time::SetFixedDeltaTime(kDt);
    auto* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({X(kCharacters) / 2, -1.5f});
    // For 20 characters the floor is 130 wide and centred at x = 60, so it spans -5 to 125 with
    // its top at y = 0.
    floor->AddComponent<BoxCollider2D>()->set_size({X(kCharacters) + 10, 3});
    std::vector<Rigidbody2D*> players;
    for (int i = 0; i < kCharacters; ++i) {
      auto* wall = GameObject::Create("Wall");
      wall->transform()->SetPosition({X(i) + 3, 1});
      wall->AddComponent<BoxCollider2D>()->set_size({1, 2});
      auto* p = GameObject::Create("Player");
      p->transform()->SetPosition({X(i), 0.45f});
      auto* body = p->AddComponent<Rigidbody2D>();
      body->set_freezeRotation(true);
      p->AddComponent<BoxCollider2D>()->set_size({0.7f, 0.9f});
      auto* s = GameObject::Create("Sword", p->transform());
      auto* sb = s->AddComponent<Rigidbody2D>();
      auto* blade = s->AddComponent<BoxCollider2D>();
      blade->set_size({0.16f, 2.5f});
      // Moves the blade up by half its length, so its lower end lies at the sword's origin, where
      // the hinge joins it to the player.
      blade->set_offset({0, 1.25f});
      s->AddComponent<ContactCounter>();
      auto* hinge = s->AddComponent<HingeJoint2D>();
      hinge->set_connectedBody(body);
      hinge->set_motor({kSpeed, kSpeed * 0.5f});
      hinge->set_useMotor(true);
      (void)sb;
      players.push_back(body);
    }
    // Runs a frame of zero length before the clock starts, which keeps first-frame work out of the
    // measurement.
    eng.Frame(0);
    const double t0 = ThreadCpuMs();
    for (int step = 0; step < kSteps; ++step) {
      // Walks right for 100 steps, then left for 100. At 2 units per second that is up to 4 units
      // each way, while the wall's near face is 2.15 units from the body's side, so characters can
      // press against it. The vertical speed is kept so that gravity still acts.
      for (Rigidbody2D* b : players) b->set_velocity({step % 200 < 100 ? 2.0f : -2.0f, b->velocity().y});
      eng.Frame(kDt);
    }
    const double ms = ThreadCpuMs() - t0;
    if (layerMs == 0 || ms < layerMs) layerMs = ms;
    state.SetIterationTime(ms / 1000);
  }
}

class RawCounter : public b2ContactListener {
 public:
  int events = 0;
  void BeginContact(b2Contact*) override { ++events; }
  // Box2D calls this for a touching solid contact on each step, which makes it the counterpart of
  // the stay callback.
  void PreSolve(b2Contact*, const b2Manifold*) override { ++events; }
};

// Mirrors BM_Layer body for body; a change to a size, position or motor there has to be made here
// as well.
void BM_RawBox2D(benchmark::State& state) {
  for (auto _ : state) {
    b2World world({0, -9.81f});
    RawCounter counter;
    world.SetContactListener(&counter);
    b2BodyDef fd;
    fd.position.Set(X(kCharacters) / 2, -1.5f);
    b2Body* floor = world.CreateBody(&fd);
    b2PolygonShape fs;
    // SetAsBox takes half extents, so the sizes in this function are half of those given to the
    // layer's colliders: 65 by 1.5 here for a floor of 130 by 3.
    fs.SetAsBox((X(kCharacters) + 10) / 2, 1.5f);
    floor->CreateFixture(&fs, 0);
    std::vector<b2Body*> players;
    for (int i = 0; i < kCharacters; ++i) {
      // A default b2BodyDef is static, so the floor and walls need no type; only the players and
      // swords are made dynamic.
      b2BodyDef wd;
      wd.position.Set(X(i) + 3, 1);
      b2PolygonShape ws;
      ws.SetAsBox(0.5f, 1);
      world.CreateBody(&wd)->CreateFixture(&ws, 0);
      b2BodyDef pd;
      pd.type = b2_dynamicBody;
      pd.fixedRotation = true;
      pd.position.Set(X(i), 0.45f);
      b2Body* p = world.CreateBody(&pd);
      b2PolygonShape ps;
      ps.SetAsBox(0.35f, 0.45f);
      p->CreateFixture(&ps, 1);
      b2BodyDef sd;
      sd.type = b2_dynamicBody;
      sd.position.Set(X(i), 0.45f);
      b2Body* s = world.CreateBody(&sd);
      b2PolygonShape ss;
      ss.SetAsBox(0.08f, 1.25f, {0, 1.25f}, 0);
      s->CreateFixture(&ss, 1);
      b2RevoluteJointDef jd;
      // Initialize derives the local anchors and the reference angle from the bodies' current
      // poses, so both bodies must already be in place.
      jd.Initialize(s, p, {X(i), 0.45f});
      jd.enableMotor = true;
      // Box2D wants radians per second: 250 degrees become about 4.36. The torque limit is 125, as
      // in the layer's motor.
      jd.motorSpeed = kSpeed * b2_pi / 180;
      jd.maxMotorTorque = kSpeed * 0.5f;
      world.CreateJoint(&jd);
      players.push_back(p);
    }
    const double t0 = ThreadCpuMs();
    for (int step = 0; step < kSteps; ++step) {
      for (b2Body* b : players) b->SetLinearVelocity({step % 200 < 100 ? 2.0f : -2.0f, b->GetLinearVelocity().y});
      // 8 velocity and 3 position iterations; the solver's cost grows with these, so they bear
      // directly on the ratio.
      world.Step(kDt, 8, 3);
    }
    const double ms = ThreadCpuMs() - t0;
    if (rawMs == 0 || ms < rawMs) rawMs = ms;
    state.SetIterationTime(ms / 1000);
  }
}

// A single iteration is enough because the function already averages over 300 frames.
BENCHMARK(BM_SwordFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// Five runs each; the summary compares the fastest of each (a shared machine only ever
// adds time).
BENCHMARK(BM_RawBox2D)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layer)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("sword frame: %.2f ms (physics, logic, UI and software drawing at 1280x720)\n", frameMs);
  // rawMs stays 0 when a command-line filter leaves the raw benchmark out; the check then skips
  // the line instead of dividing by zero.
  if (rawMs > 0) std::printf("ratio sword_physics_vs_box2d: %.2f (goal <= 1.2)\n", layerMs / rawMs);
  return 0;
}
