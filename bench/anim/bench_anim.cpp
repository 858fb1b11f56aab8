// Animation costs per frame: many six-bone rigs under the state machine (walking, with a strike
// cross-fading in now and then), and many flip-book sprite animators. And the cost of reading a
// big controller, which must grow linearly with its states, parameters and transitions: the
// summary prints "ratio controller_parse_4x:" (parse time of 4x the size over 1x; linear is ~4).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "animation/animator_sprite.h"
#include "platform/anim/animation_module.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace {

// Curve paths are object names below the one holding the Animator, so they must match the tree
// BM_StateMachineRigs builds. Strike moves only the arm and hand, which Walk moves too, so during
// a cross-fade both clips have values for those two.
constexpr const char* kRig = R"({
  "parameters": [{"name": "Strike", "type": "trigger"}],
  "clips": {
    "Walk": {"loop": true, "length": 1, "curves": [
      {"path": "Body", "property": "position.y", "keys": [[0, 0], [0.5, 0.05], [1, 0]]},
      {"path": "Body/Head", "property": "rotation", "keys": [[0, -4], [0.5, 4], [1, -4]]},
      {"path": "Body/ArmF", "property": "rotation", "keys": [[0, 70], [0.5, 90], [1, 70]]},
      {"path": "Body/ArmF/Hand", "property": "rotation", "keys": [[0, 5], [0.5, 15], [1, 5]]},
      {"path": "Body/LegF", "property": "rotation", "keys": [[0, -20], [0.5, 20], [1, -20]]},
      {"path": "Body/LegB", "property": "rotation", "keys": [[0, 20], [0.5, -20], [1, 20]]}],
      "events": [{"time": 0.5, "function": "Step"}]},
    "Strike": {"length": 0.6, "curves": [
      {"path": "Body/ArmF", "property": "rotation", "keys": [[0, 70], [0.3, 150], [0.6, 70]]},
      {"path": "Body/ArmF/Hand", "property": "rotation", "keys": [[0, 5], [0.3, 40], [0.6, 5]]}]}
  },
  "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}, {"name": "Strike", "clip": "Strike"}],
    "transitions": [
      {"from": "*", "to": "Strike", "conditions": [{"parameter": "Strike", "mode": "if"}], "duration": 0.2},
      {"from": "Strike", "to": "Walk", "exitTime": 1, "duration": 0.2}]}]
})";

// Receives the event Walk fires at 0.5. The clip knows the function only by the string "Step", so
// the name given in DeclareMethods must stay the same as the one in kRig.
class Stepper : public engine::Component {
  ENGINE_COMPONENT(Stepper)
 public:
  int steps = 0;
  void Step() { ++steps; }
  static void DeclareMethods(engine::MethodTable& m) { m.Add("Step", &Stepper::Step); }
};

// Builds the rigs outside the timed loop, then times OnAnimate alone rather than a whole engine
// frame, so the figure holds animation work and little else.
void BM_StateMachineRigs(benchmark::State& state) {
  engine::Engine eng;
  auto controller = engine::Controller::Parse(kRig, "bench");
  const int rigs = static_cast<int>(state.range(0));
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < rigs; ++i) {
    auto* root = engine::GameObject::Create("Zombie");
    auto* body = engine::GameObject::Create("Body", root->transform())->transform();
    engine::GameObject::Create("Head", body);
    auto* arm = engine::GameObject::Create("ArmF", body)->transform();
    engine::GameObject::Create("Hand", arm);
    engine::GameObject::Create("LegF", body);
    engine::GameObject::Create("LegB", body);
    root->AddComponent<Stepper>();
    auto* a = root->AddComponent<engine::Animator>();
    a->SetController(controller);
    // Start times are spread over tenths of the clip, so rig 13 begins at 0.3. Otherwise all the
    // walking rigs would reach their keys and Step events on the same frame.
    a->Play("Walk", 0, static_cast<float>(i % 10) / 10.0f);
    animators.push_back(a);
  }
  auto& module = eng.GetModule<engine::AnimationModule>();
  int frame = 0;
  for (auto _ : state) {
    // One rig gets a strike every 30 frames, half a second of animation time. Frame 30 picks index
    // 1 and frame 60 index 2; with 300 rigs, frame 9000 wraps to index 0.
    if (++frame % 30 == 0) animators[static_cast<size_t>(frame / 30) % animators.size()]->SetTrigger("Strike");
    module.OnAnimate(1.0f / 60);
  }
  state.SetLabel(std::to_string(rigs) + " rigs x 6 bones");
}
BENCHMARK(BM_StateMachineRigs)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_FlipBooks(benchmark::State& state) {
  engine::Engine eng;
  auto tex = engine::Texture2D::Create(64, 64, "sheet");
  std::vector<engine::Sprite*> frames;
  // The animators are given raw Sprite pointers, so this vector holds the shared ownership while
  // the frames run.
  std::vector<std::shared_ptr<engine::Sprite>> keep;
  for (int i = 0; i < 8; ++i) {
    // Eight 8-pixel cells side by side: the last starts at x = 56 and ends at the sheet's 64-pixel
    // edge.
    keep.push_back(engine::Sprite::Create(tex, {static_cast<float>(i * 8), 0, 8, 8}));
    frames.push_back(keep.back().get());
  }
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* go = engine::GameObject::Create("Blood");
    // The object stays inactive until its animator has both its animation list and the name of the
    // first one, so it never becomes active half set up.
    go->SetActive(false);
    go->AddComponent<engine::SpriteRenderer>();
    auto* a = go->AddComponent<game::AnimatorSprite>();
    a->animations = {game::MakeAnimationSprite("Drop", frames)};
    a->initialAnimation = "Drop";
    go->SetActive(true);
  }
  // One untimed frame first, to keep the work of starting 1000 new objects out of the measurement.
  eng.Frame(1.0 / 60);
  for (auto _ : state) eng.Frame(1.0 / 60);
  state.SetLabel(std::to_string(count) + " flip-books, whole frame");
}
BENCHMARK(BM_FlipBooks)->Arg(1000)->Unit(benchmark::kMicrosecond);

// n float parameters, n states in a chain and n transitions, each on its own parameter.
std::string ChainController(int n) {
  std::string text = R"({"parameters": [)";
  for (int i = 0; i < n; ++i)
    text += (i ? "," : "") + std::string(R"({"name": "p)") + std::to_string(i) + R"(", "type": "float"})";
  text += R"(], "layers": [{"name": "Base", "states": [)";
  // Each state names a parameter of its own, as each transition does below. If every name were
  // looked up by a linear search, the time would grow with the square of n, and 4x the size would
  // cost about 16x.
  for (int i = 0; i < n; ++i)
    text += (i ? "," : "") + std::string(R"({"name": "s)") + std::to_string(i) + R"(", "speedParameter": "p)" +
            std::to_string(i) + R"("})";
  text += R"(], "transitions": [)";
  // The modulo closes the chain into a ring, so the last transition also has a real target: with n
  // = 3, s2 leads to s0.
  for (int i = 0; i < n; ++i)
    text += (i ? "," : "") + std::string(R"({"from": "s)") + std::to_string(i) + R"(", "to": "s)" +
            std::to_string((i + 1) % n) + R"(", "conditions": [{"parameter": "p)" + std::to_string(i) +
            R"(", "mode": "greater", "value": 0.5}]})";
  return text + "]}]}";
}

// Least parse time in milliseconds for each size. It lives outside the benchmark because the
// library may call BM_ParseController several times per size, and main reads the result
// afterwards.
std::map<int, double> bestParseMs;

void BM_ParseController(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = ChainController(n);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    auto c = engine::Controller::Parse(text, "bench");
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // A parse that dropped transitions would be quick for the wrong reason, so the count must
    // equal n or the run is marked as failed.
    if (!c || c->layers[0].transitions.size() != static_cast<size_t>(n))
      state.SkipWithError("the controller did not parse");
    // emplace leaves an existing entry alone, so a later time counts only if it is lower: 12, 10,
    // 11 ends as 10. The minimum is the time least disturbed by other work on the machine.
    auto [it, fresh] = bestParseMs.emplace(n, ms);
    if (!fresh) it->second = std::min(it->second, ms);
  }
  state.SetLabel(std::to_string(n) + " states, parameters and transitions");
}
// main looks these two sizes up by value, so a change here needs the same change there, in the
// keys and in the printed text.
BENCHMARK(BM_ParseController)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out instead of BENCHMARK_MAIN so that the ratio can be printed once all benchmarks have
// run.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A benchmark filter can leave out either size, and then no ratio is printed. With 10 ms and 40
  // ms the ratio is 4.00.
  auto small = bestParseMs.find(5000), big = bestParseMs.find(20000);
  if (small != bestParseMs.end() && big != bestParseMs.end() && small->second > 0)
    std::printf("ratio controller_parse_4x: %.2f (20000 in %.1f ms, 5000 in %.1f ms; linear is about 4)\n",
                big->second / small->second, big->second, small->second);
  return 0;
}
