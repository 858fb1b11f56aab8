/*
 * Drives an engine one frame at a time and compares the callbacks that components receive with the
 * order expected. Recorder components append "label.Callback" strings to one process-wide journal,
 * which the tests compare whole or count entry by entry. Objects are created without naming an
 * engine, so one must be alive before GameObject::Create is called. Destruction is checked in two
 * steps: what changes at the Destroy call itself, and what has happened once the next frame is
 * over.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "recorder.h"

using namespace engine;
using coretest::CountOf;
using coretest::Journal;
using coretest::Recorder;

namespace {

class Lifecycle : public testing::Test {
 protected:
  // The previous test's engine shuts down after that test's body and may still write OnDestroy
  // entries, so the journal has to be emptied here, before each test, for exact comparisons to
  // hold.
  void SetUp() override { Journal().clear(); }
  Engine eng;
};

TEST_F(Lifecycle, AwakeEnableAtCreationStartBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  // Both callbacks arrive inside AddComponent, before any frame has run.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  eng.Frame(0.02);
  // A 0.02 s frame holds exactly one fixed step, so FixedUpdate appears once, between Start and
  // Update.
  std::vector<std::string> want{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"};
  EXPECT_EQ(Journal(), want);
  eng.Frame(0.02);
  EXPECT_EQ(CountOf("r.Start"), 1);
  EXPECT_EQ(CountOf("r.Update"), 2);
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivationOnly) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  eng.Frame(0.02);
  EXPECT_TRUE(Journal().empty());
  go->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(CountOf("r.Awake"), 1);
  EXPECT_EQ(CountOf("r.OnEnable"), 2);
  EXPECT_EQ(CountOf("r.OnDisable"), 1);
}

TEST_F(Lifecycle, DisabledComponentAwakesButNeverStartsUntilEnabled) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  // AddComponent returns an enabled component, so it is switched off before the first frame; Start
  // is then put off until it is enabled, not lost.
  r->set_enabled(false);
  eng.Frame(0.02);
  eng.Frame(0.02);
  EXPECT_EQ(CountOf("r.Start"), 0);
  EXPECT_EQ(CountOf("r.Update"), 0);
  r->set_enabled(true);
  eng.Frame(0.02);
  EXPECT_EQ(CountOf("r.Start"), 1);
  EXPECT_EQ(CountOf("r.Update"), 1);
}

TEST_F(Lifecycle, DestroyedBeforeStartNeverStarts) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  Destroy(go);
  eng.Frame(0.02);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyMarksNowFreesAtFrameEnd) {
  GameObject* go = GameObject::Create("a");
  auto* c = go->AddComponent<coretest::Counted>();
  // A Ref tests false as soon as its target is marked, while the memory lives on. That is why the
  // instance count is checked separately from the refs.
  Ref<GameObject> rg(go);
  Ref<coretest::Counted> rc(c);
  ASSERT_TRUE(rg);
  Destroy(go);
  EXPECT_FALSE(rg);
  EXPECT_FALSE(rc);
  EXPECT_EQ(coretest::Counted::alive, 1);  // still in memory until the frame ends
  eng.Frame(0.02);
  EXPECT_EQ(coretest::Counted::alive, 0);
  EXPECT_FALSE(rg);
}

TEST_F(Lifecycle, MarkedComponentGetsNoMoreCallbacks) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  eng.Frame(0.02);
  Journal().clear();
  Destroy(r);
  // The pointer may still be used here because a marked component is freed only at the end of the
  // frame.
  r->set_enabled(false);  // no OnDisable from here: only the destroy pair at frame end
  eng.Frame(0.02);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

// A component that destroys its own object from Update and adds another component.
class SelfDestroyer : public Component {
  ENGINE_COMPONENT(SelfDestroyer)
 public:
  void Update() override {
    // AddComponent runs Awake and OnEnable before the label is assigned, so those two are
    // journalled under "r." and only later callbacks under "late.".
    gameObject()->AddComponent<Recorder>()->label = "late";
    Destroy(gameObject());
    Destroy(gameObject());  // twice is harmless
  }
};

TEST_F(Lifecycle, DestroyFromOwnUpdateIsSafe) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<SelfDestroyer>();
  Ref<GameObject> r(go);
  eng.Frame(0.02);
  EXPECT_FALSE(r);
  EXPECT_EQ(CountOf("late.Start"), 0);
  EXPECT_EQ(CountOf("late.OnDestroy"), 1);
}

TEST_F(Lifecycle, ChildrenDieWithParentAndCallbacksRunFirst) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  child->AddComponent<Recorder>()->label = "child";
  eng.Frame(0.02);
  Journal().clear();
  Destroy(parent);
  eng.Frame(0.02);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
  EXPECT_EQ(eng.liveObjectCount(), 0u);
}

TEST_F(Lifecycle, DelayedDestroyOnScaledTime) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> r(go);
  // After four frames 0.08 s have passed and the object lives; after six, 0.12 s, and it is gone.
  // The fifth, at about 0.10 s, is left unchecked, as float rounding could decide it either way.
  Destroy(go, 0.1f);
  for (int i = 0; i < 4; ++i) eng.Frame(0.02);
  EXPECT_TRUE(r);
  for (int i = 0; i < 2; ++i) eng.Frame(0.02);
  EXPECT_FALSE(r);
}

TEST_F(Lifecycle, FocusAndPauseReachEveryAwakeComponent) {
  GameObject::Create("a")->AddComponent<Recorder>()->label = "a";
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Recorder>()->label = "b";
  b->SetActive(false);  // awake, now inactive: still told
  Journal().clear();
  // Recorder turns the flag into a word: focus false is journalled as "Blur", pause true as
  // "Pause".
  eng.SendApplicationFocus(false);
  eng.SendApplicationPause(true);
  EXPECT_EQ(CountOf("a.Blur"), 1);
  EXPECT_EQ(CountOf("b.Blur"), 1);
  EXPECT_EQ(CountOf("a.Pause"), 1);
}

// An exception thrown by game code is logged, never escapes the frame.
class Thrower : public Component {
  ENGINE_COMPONENT(Thrower)
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, ExceptionInCallbackIsLoggedAndContained) {
  LogCapture log;
  // The thrower is created before the recorder, so the recorder's Update shows that the frame
  // carried on past the exception.
  GameObject::Create("a")->AddComponent<Thrower>();
  GameObject::Create("b")->AddComponent<Recorder>();
  EXPECT_NO_THROW(eng.Frame(0.02));
  EXPECT_TRUE(log.Contains("Thrower.Update threw: boom"));
  EXPECT_EQ(CountOf("r.Update"), 1);
}

TEST_F(Lifecycle, EngineShutdownRunsOnDestroy) {
  {
    // A second engine is built while the fixture's is alive. The object lands in the inner one,
    // and closing the scope destroys it without a single frame having run.
    Engine inner;
    GameObject::Create("x")->AddComponent<Recorder>()->label = "x";
  }
  EXPECT_EQ(CountOf("x.OnDestroy"), 1);
}

TEST_F(Lifecycle, InstanceIdsAreUniqueAndNonZero) {
  std::set<int32_t> ids;
  // Each round adds two ids, one for the object and one for its transform, so 50 rounds must give
  // 100 different values. Destroying the object and running a frame each time would expose ids
  // that are reused after a free.
  for (int i = 0; i < 50; ++i) {
    GameObject* g = GameObject::Create();
    ids.insert(g->GetInstanceID());
    ids.insert(g->transform()->GetInstanceID());
    Destroy(g);
    eng.Frame(0.01);
  }
  EXPECT_EQ(ids.size(), 100u);
  EXPECT_EQ(ids.count(0), 0u);
}

}  // namespace
