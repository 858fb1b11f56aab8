// Game code that throws never ends the game: every path from the engine into game code logs the
// thrower ("Type.Method threw: why") and goes on with the next call.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/scene_event.h"
#include "platform/render/material.h"
#include "platform/render/render_fixture.h"
#include "platform/ui/ui_fixture.h"

using namespace engine;

namespace {

// Raises its count before throwing, so a test can tell a method that ran and threw from one that
// was never called.
class Thrower : public Component {
  ENGINE_COMPONENT(Thrower)
 public:
  int calls = 0;
  void Boom() {
    ++calls;
    throw std::runtime_error("boom");
  }
  void BoomInt(int) { Boom(); }
  // Makes Boom callable by its name as a string, which AddPersistent below relies on.
  static void DeclareMethods(MethodTable& m) { m.Add("Boom", &Thrower::Boom); }
};

// The bystander in these tests: calls counts listener calls and updates counts frames, so each
// shows on its own that work went on after a throw.
class Counter : public Component {
  ENGINE_COMPONENT(Counter)
 public:
  int calls = 0;
  void Count() { ++calls; }
  void CountInt(int) { ++calls; }
  void Update() override { ++updates; }
  int updates = 0;
};

TEST(Guard, EventListenersAfterAThrowerStillRun) {
  Engine eng;
  LogCapture log;
  auto* go = GameObject::Create("o");
  auto* t = go->AddComponent<Thrower>();
  auto* c = go->AddComponent<Counter>();
  Event<int> ev;
  ev.Add(t, &Thrower::BoomInt);
  // This listener has no component behind it, so the log names "Event" in place of a type. A
  // thrown int carries no message either, which is why the expected text stops at "threw".
  ev.Add(Event<int>::Key{}, [](int) { throw 7; });  // not an exception class: still caught
  ev.Add(c, &Counter::CountInt);
  // Listeners run in the order they were added, so c is reached only if both throws before it were
  // caught one by one.
  EXPECT_NO_THROW(ev.Invoke(1));
  EXPECT_EQ(t->calls, 1);
  EXPECT_EQ(c->calls, 1);
  EXPECT_TRUE(log.Contains("Thrower.listener threw: boom"));
  EXPECT_TRUE(log.Contains("Event.listener threw"));
}

TEST(Guard, SceneEventCallsAndListenersAfterAThrowerStillRun) {
  Engine eng;
  LogCapture log;
  auto* go = GameObject::Create("o");
  auto* t = go->AddComponent<Thrower>();
  auto* c = go->AddComponent<Counter>();
  SceneEvent<> ev;
  // The same method is attached twice, by name and by pointer, which is why t expects two calls.
  // The call by name can be logged as "Thrower.Boom"; a bare method pointer carries no name, and
  // the click test below expects "Thrower.listener" for one.
  ev.AddPersistent(t, "Boom");
  ev.AddListener(t, &Thrower::Boom);
  ev.AddListener(c, &Counter::Count);
  EXPECT_NO_THROW(ev.Invoke());
  EXPECT_EQ(t->calls, 2);
  EXPECT_EQ(c->calls, 1);
  EXPECT_TRUE(log.Contains("Thrower.Boom threw: boom"));
}

// Throws from the pointer handler itself, before any listener.
class ThrowingClickHandler : public Component, public IPointerClickHandler {
  ENGINE_COMPONENT(ThrowingClickHandler)
 public:
  void OnPointerClick(PointerEventData&) override { throw std::runtime_error("click"); }
};

class GuardUi : public uitest::UiFixture {};

TEST_F(GuardUi, ThrowingClickHandlersAndListenersLeaveTheOthers) {
  LogCapture log;
  int clicks = 0;
  Button* b = CountingButton("b", {0, 0}, clicks);
  // Sits on the same object as the button, so one click reaches both handlers; the throw from this
  // one must not keep the button from firing onClick.
  b->gameObject()->AddComponent<ThrowingClickHandler>();
  auto* t = b->gameObject()->AddComponent<Thrower>();
  b->onClick.AddListener(t, &Thrower::Boom);
  int after = 0;
  // Added after the throwing listener, so a count of 1 proves that the listener list was run to
  // its end.
  b->onClick.AddListener([&after] { ++after; });
  Click({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Contains("ThrowingClickHandler.IPointerClickHandler threw: click"));
  EXPECT_TRUE(log.Contains("Thrower.listener threw: boom"));
  Click({0, 0});  // the game goes on
  EXPECT_EQ(clicks, 2);
}

class ThrowingProgram : public MaterialProgram {
 public:
  ThrowingProgram() : MaterialProgram("Test/Throwing", {}) {}
  bool composes() const override { return true; }
  void Compose(const Sprite&, const Material&, Texture2D& out) const override {
    // One pixel is written before the throw, so the exception leaves a partly composed output
    // behind.
    out.MutablePixels()[0] = Color32(1, 2, 3);
    throw std::runtime_error("compose");
  }
};

class GuardRender : public render_test::RenderFixture {};

TEST_F(GuardRender, ThrowingCompositionDrawsAndLogs) {
  LogCapture log;
  auto tex = Solid(10, 10, {255, 255, 255});
  SpriteRenderer* r = AddSprite(tex, {0, 0});
  r->set_sharedMaterial(Material::Create(std::make_shared<ThrowingProgram>()));
  // Half a unit to the right of the first sprite, which is 50 pixels in this view: the checks
  // below read x = 100 and x = 150.
  SpriteRenderer* other = AddSprite(Solid(10, 10, {0, 255, 0}), {0.5f, 0});
  (void)other;
  EXPECT_NO_THROW(eng.Frame(0.016));
  EXPECT_TRUE(log.Contains("Test/Throwing.Compose threw: compose"));
  // A failed composition still leaves the sprite on screen in its plain white, and the next sprite
  // is drawn as usual.
  EXPECT_EQ(Px(100, 50), Color32(255, 255, 255));
  EXPECT_EQ(Px(150, 50), Color32(0, 255, 0));
}

// Each hook throws its own text, so every log line can be traced to the hook that caused it.
class ThrowingModule : public Module {
 public:
  void OnBeginFrame() override { throw std::runtime_error("begin"); }
  void OnFixedStep(float) override { throw std::runtime_error("fixed"); }
  void OnAnimate(float) override { throw std::runtime_error("animate"); }
  void OnDraw() override { throw std::runtime_error("draw"); }
  void OnEndFrame() override { throw std::runtime_error("end"); }
};

TEST(Guard, ThrowingModuleHooksLeaveTheFrameRunning) {
  Engine eng;
  LogCapture log;
  // Asking for the module is enough to attach it to this engine; there is no separate registration
  // step.
  eng.GetModule<ThrowingModule>();
  auto* c = GameObject::Create("o")->AddComponent<Counter>();
  bool loaded = false;
  // The throwing listener is added first, so the flag set by the second one shows that the
  // notification carried on.
  SceneManager::AddSceneLoadedListener([](const std::string&) { throw std::runtime_error("listener"); });
  SceneManager::AddSceneLoadedListener([&](const std::string&) { loaded = true; });
  SceneManager::Register("Empty", [](Scene&) {});
  SceneManager::LoadScene("Empty");
  // Each frame is as long as one fixed step, so OnFixedStep is reached as well as the hooks that
  // run once a frame.
  EXPECT_NO_THROW(eng.Frame(0.02));
  EXPECT_NO_THROW(eng.Frame(0.02));
  for (const char* hook : {"OnBeginFrame threw: begin", "OnFixedStep threw: fixed", "OnAnimate threw: animate",
                           "OnDraw threw: draw", "OnEndFrame threw: end"})
    EXPECT_TRUE(log.Contains(std::string("ThrowingModule.") + hook)) << hook;
  EXPECT_TRUE(log.Contains("SceneManager.sceneLoaded listener threw: listener"));
  EXPECT_TRUE(loaded);
  EXPECT_GE(c->updates, 1);
}

}  // namespace
