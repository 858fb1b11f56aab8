/*
 * Tests delayed calls by method name: order, repetition, cancelling and what happens when the
 * target is disabled or destroyed. A component queues a call with Invoke, engine frames advance
 * the clock, and the method leaves a line in the calls vector. Frames last 0.02 s unless stated,
 * so a delay takes effect at the first frame that reaches it.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using namespace engine;

namespace {

class Caller : public Component {
  ENGINE_COMPONENT(Caller)
 public:
  std::vector<std::string> calls;
  // Invoke and CallMethod find methods through these names; a method not entered here cannot be
  // called by name.
  static void DeclareMethods(MethodTable& m) {
    m.Add("Ping", &Caller::Ping);
    m.Add("Count", &Caller::Count);
    m.Add("Say", &Caller::Say);
    m.Add("CancelSelf", &Caller::CancelSelf);
    m.Add("Kill", &Caller::Kill);
  }
  void Ping() { calls.push_back("Ping@" + std::to_string(Time::frameCount())); }
  void Count(int n) { calls.push_back("Count" + std::to_string(n)); }
  void Say(const std::string& s) { calls.push_back("Say:" + s); }
  void CancelSelf() {
    calls.push_back("CancelSelf");
    CancelInvoke("CancelSelf");
  }
  void Kill() { Destroy(gameObject()); }
  int ticks = 0;
  // Never ends by itself and counts one tick per frame, which shows whether routines outlive
  // CancelInvoke.
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await Wait::NextFrame();
    }
  }
};

// Inherits its base's names and adds one.
class LoudCaller : public Caller {
  ENGINE_COMPONENT(LoudCaller)
 public:
  static void DeclareMethods(MethodTable& m) {
    // Needed to keep the inherited names, since this static function hides the base's.
    Caller::DeclareMethods(m);
    m.Add("Shout", &LoudCaller::Shout);
  }
  void Shout() { calls.push_back("Shout"); }
};

class Invokes : public testing::Test {
 protected:
  Engine eng;
  // Relies on eng being declared above it: members are built in that order, and creating an object
  // needs the engine.
  Caller* c = GameObject::Create("c")->AddComponent<Caller>();
  void Run(int frames, double dt = 0.02) {
    for (int i = 0; i < frames; ++i) eng.Frame(dt);
  }
};

TEST_F(Invokes, DuplicatesAreNotMergedAndRunInOrder) {
  c->Invoke("Count", 0.05f, 1);
  c->Invoke("Count", 0.05f, 2);
  c->Invoke("Count", 0.01f, 0);
  EXPECT_TRUE(c->IsInvoking("Count"));
  // Three frames make 0.06 s, past every delay. Count0 was queued last but is due first; the two
  // equal delays keep their queue order.
  Run(3);
  EXPECT_EQ(c->calls, (std::vector<std::string>{"Count0", "Count1", "Count2"}));
  EXPECT_FALSE(c->IsInvoking("Count"));
}

TEST_F(Invokes, CancelByNameLeavesOthersAndCancelAllStopsEverything) {
  c->Invoke("Ping", 0.05f);
  c->Invoke("Say", 0.05f, std::string("hi"));
  c->CancelInvoke("Ping");
  EXPECT_FALSE(c->IsInvoking("Ping"));
  EXPECT_TRUE(c->IsInvoking("Say"));
  EXPECT_TRUE(c->IsInvoking());
  Run(5);
  EXPECT_EQ(c->calls, (std::vector<std::string>{"Say:hi"}));
  c->InvokeRepeating("Ping", 0, 0.02f);
  c->Invoke("Say", 1.0f, std::string("never"));
  c->StartRoutine(c->Tick());
  Run(2);
  c->CancelInvoke();
  EXPECT_FALSE(c->IsInvoking());
  size_t before = c->calls.size();
  const int ticksBefore = c->ticks;
  // 60 frames are 1.2 s, longer than the 1 s delay of the cancelled Say, so a surviving call would
  // show up.
  Run(60);
  EXPECT_EQ(c->calls.size(), before);
  EXPECT_EQ(c->ticks, ticksBefore + 60) << "cancelling delayed calls leaves routines running";
  // Queuing again after a cancel works.
  c->Invoke("Ping", 0);
  Run(1);
  EXPECT_EQ(c->calls.size(), before + 1);
}

TEST_F(Invokes, RepeatingRunsAtItsRateOnScaledTime) {
  c->InvokeRepeating("Ping", 0.1f, 0.1f);
  // The first call comes at 0.1 s and the last at 1.0 s, which makes 10.
  Run(50);  // 1 s
  EXPECT_EQ(c->calls.size(), 10u);
  // Frames go on but scaled time stands still, so the call stays queued without running.
  Time::SetTimeScale(0);
  Run(50);
  EXPECT_EQ(c->calls.size(), 10u);
  EXPECT_TRUE(c->IsInvoking("Ping"));
}

TEST_F(Invokes, ACallCanCancelItselfFromInside) {
  c->InvokeRepeating("CancelSelf", 0, 0.02f);
  // The first run removes the repetition while it is being executed; the other nine frames must
  // add nothing.
  Run(10);
  EXPECT_EQ(c->calls, (std::vector<std::string>{"CancelSelf"}));
}

TEST_F(Invokes, DroppedWhenTheComponentIsDestroyed) {
  c->Invoke("Ping", 0.1f);
  // Destroys the object at 0.02 s, well before Ping is due at 0.1 s.
  c->Invoke("Kill", 0.02f);
  Run(20);
  EXPECT_EQ(eng.invokes().pending(), 0u);
}

TEST_F(Invokes, ContinuesWhileDisabledOrInactive) {
  c->Invoke("Ping", 0.05f);
  // Neither the disabled component nor the inactive object holds back a call that is already
  // queued.
  c->set_enabled(false);
  c->gameObject()->SetActive(false);
  Run(5);
  EXPECT_EQ(c->calls.size(), 1u);
}

TEST_F(Invokes, UnknownNameWarnsAndQueuesNothing) {
  LogCapture log;
  c->Invoke("Nope", 0);
  EXPECT_TRUE(log.Contains("Caller.Nope couldn't be called"));
  EXPECT_EQ(eng.invokes().pending(), 0u);
  EXPECT_FALSE(c->CallMethod("Nope"));
}

TEST_F(Invokes, DerivedTypesInheritNamedMethods) {
  auto* l = GameObject::Create("l")->AddComponent<LoudCaller>();
  EXPECT_TRUE(l->CallMethod("Shout"));
  EXPECT_TRUE(l->CallMethod("Count", 7));
  EXPECT_EQ(l->calls, (std::vector<std::string>{"Shout", "Count7"}));
}

TEST_F(Invokes, ZeroDelayRunsThisFrameAfterUpdate) {
  c->Invoke("Ping", 0);
  // The entry carries frame number 1, so the call ran within the very frame that followed Invoke.
  Run(1);
  EXPECT_EQ(c->calls, (std::vector<std::string>{"Ping@1"}));
}

}  // namespace
