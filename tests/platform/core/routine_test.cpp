/*
 * Runs coroutines on a component and checks when each one resumes. Runner's methods suspend on
 * Wait values and append to the component's own log, while the tests advance the engine by a set
 * number of frames and compare that log. StartRoutine runs the body up to its first wait at once;
 * after that only frames move it on. Some entries carry the frame number, which shows in which
 * frame a wait ended.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using namespace engine;

namespace {

class Runner : public Component {
  ENGINE_COMPONENT(Runner)
 public:
  std::vector<std::string> log;
  bool flag = false;

  // The tag is taken by value so that the coroutine keeps its own copy; a reference to the
  // caller's temporary would dangle after the first wait.
  Routine Seconds(double t, std::string tag) {
    log.push_back(tag + ":begin");
    co_await Wait::Seconds(t);
    log.push_back(tag + ":end@" + std::to_string(Time::frameCount()));
  }
  Routine Ticks(int n) {
    // Logs before waiting, so tick0 is written inside StartRoutine and one more tick follows per
    // frame.
    for (int i = 0; i < n; ++i) {
      log.push_back("tick" + std::to_string(i));
      co_await Wait::NextFrame();
    }
  }
  Routine Child() {
    log.push_back("child:begin");
    co_await Wait::NextFrame();
    log.push_back("child:end");
  }
  Routine Parent() {
    log.push_back("parent:begin");
    co_await Child();
    log.push_back("parent:after-child");
    co_await Child();
    log.push_back("parent:end");
  }
  Routine UntilFlag() {
    co_await Wait::Until([this] { return flag; });
    log.push_back("flag");
  }
  Routine Phases() {
    co_await Wait::EndOfFrame();
    log.push_back("eof@" + std::to_string(Time::frameCount()));
    co_await Wait::FixedStep();
    log.push_back("fixed");
    co_await Wait::Realtime(0.05);
    log.push_back("real");
  }
  Routine Throws() {
    co_await Wait::NextFrame();
    throw std::runtime_error("bad");
  }
  Routine ShortWaits() {
    for (int i = 0; i < 3; ++i) {
      co_await Wait::Seconds(0.001);
      log.push_back("w" + std::to_string(Time::frameCount()));
    }
  }
};

class Routines : public testing::Test {
 protected:
  Engine eng;
  // Must stay declared after the engine, because members are initialised in order and creating the
  // object needs a live engine.
  Runner* r = GameObject::Create("r")->AddComponent<Runner>();
  void Run(int frames, double dt = 0.02) {
    for (int i = 0; i < frames; ++i) eng.Frame(dt);
  }
};

TEST_F(Routines, RunsToFirstWaitAtOnceThenOnScaledTime) {
  // Five frames of 0.02 s make up the 0.1 s, so nothing is added in the first four and the end is
  // logged in frame 5.
  r->StartRoutine(r->Seconds(0.1, "a"));
  EXPECT_EQ(r->log, (std::vector<std::string>{"a:begin"}));
  Run(4);
  EXPECT_EQ(r->log.size(), 1u);
  Run(1);
  EXPECT_EQ(r->log.back(), "a:end@5");
}

TEST_F(Routines, NestedRoutinesResumeTheirParent) {
  r->StartRoutine(r->Parent());
  Run(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"parent:begin", "child:begin", "child:end", "parent:after-child",
                                              "child:begin", "child:end", "parent:end"}));
  EXPECT_EQ(eng.routines().running(), 0u);
}

TEST_F(Routines, StopOnDestroyAndOnDeactivationButNotOnDisable) {
  r->StartRoutine(r->Ticks(100));
  Run(2);
  r->set_enabled(false);  // disabling the component keeps routines running
  Run(2);
  // tick0 at the start plus one tick in each of four frames makes five entries, the last two
  // written while the component was disabled.
  EXPECT_EQ(r->log.size(), 5u);
  r->gameObject()->SetActive(false);
  Run(3);
  EXPECT_EQ(r->log.size(), 5u);
  EXPECT_EQ(eng.routines().running(), 0u);

  r->gameObject()->SetActive(true);
  r->set_enabled(true);
  r->StartRoutine(r->Ticks(100));
  // The next frame frees the Runner with its object, so r must not be read after it; the final
  // check asks the engine instead.
  Destroy(r->gameObject());
  size_t n = r->log.size();
  Run(1);
  EXPECT_EQ(eng.routines().running(), 0u);
  (void)n;
}

TEST_F(Routines, StopOneKeepsTheOthers) {
  RoutineId a = r->StartRoutine(r->Seconds(0.1, "a"));
  r->StartRoutine(r->Seconds(0.1, "b"));
  r->StopRoutine(a);
  Run(6);
  EXPECT_EQ(r->log, (std::vector<std::string>{"a:begin", "b:begin", "b:end@5"}));
  r->StopRoutine(a);  // stale id: nothing happens
}

TEST_F(Routines, UntilAndPhaseWaits) {
  r->StartRoutine(r->UntilFlag());
  r->StartRoutine(r->Phases());
  Run(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"eof@1"}));
  r->flag = true;
  Run(1);
  // "fixed" comes before "flag" although UntilFlag was started first: fixed-step waits resume
  // earlier in the frame than Until conditions.
  EXPECT_EQ(r->log, (std::vector<std::string>{"eof@1", "fixed", "flag"}));
  // The 0.05 s real-time wait began in the second frame, and three more frames supply 0.06 s.
  Run(3);
  EXPECT_EQ(r->log.back(), "real");
}

TEST_F(Routines, ShortWaitsNeverRunTwiceInOneFrame) {
  r->StartRoutine(r->ShortWaits());
  Run(4);
  // A 0.02 s frame could hold twenty waits of 0.001 s, yet each frame completes just one.
  EXPECT_EQ(r->log, (std::vector<std::string>{"w1", "w2", "w3"}));
}

TEST_F(Routines, ExceptionEndsTheRoutineWithALogLine) {
  LogCapture log;
  r->StartRoutine(r->Throws());
  Run(2);
  EXPECT_TRUE(log.Contains("Routine threw: bad"));
  EXPECT_EQ(eng.routines().running(), 0u);
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
  LogCapture log;
  r->gameObject()->SetActive(false);
  // An id of 0 means that no routine was started.
  EXPECT_EQ(r->StartRoutine(r->Ticks(3)), 0u);
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(Routines, StoppingItselfFromInsideIsSafe) {
  struct Holder {
    // Takes the id by pointer because StartRoutine returns it only after the body has reached its
    // first wait; it is read after that wait, when the caller has stored it.
    static Routine Body(Runner* self, RoutineId* id) {
      co_await Wait::NextFrame();
      // Stopping the running routine doesn't cut it off here: it goes on to its next wait and is
      // never resumed from there.
      self->StopRoutine(*id);
      self->log.push_back("after-stop");
      co_await Wait::NextFrame();
      self->log.push_back("never");
    }
  };
  RoutineId id = 0;
  id = r->StartRoutine(Holder::Body(r, &id));
  Run(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"after-stop"}));
  EXPECT_EQ(eng.routines().running(), 0u);
}

}  // namespace
