// Input per frame: keys, the mouse as finger 0, touches by id, and SDL's window and app events
// turned into the engine's quit, focus and pause.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"

namespace {

using engine::KeyCode;
using engine::TouchPhase;
using engine::Input::GetKey;
using engine::Input::GetKeyDown;
using engine::Input::GetKeyUp;

class InputTest : public ::testing::Test {
 protected:
  // GetModule creates the input module on its first call, so the engine has none until a test
  // first uses in(). The tests call it again for each step and get the same module back, with the
  // state built up so far.
  engine::InputModule& in() { return eng.GetModule<engine::InputModule>(); }
  engine::Engine eng;
};

// The edges GetKeyDown and GetKeyUp hold for a single frame, while GetKey holds the level between
// them. Each step here injects a change, runs a frame and then reads, so the asserts see what a
// component's Update would see in that frame.
TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilUpThenUpForOneFrame) {
  in().InjectKey(KeyCode::Space, true);
  eng.Frame(0.016);
  EXPECT_TRUE(GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(GetKey(KeyCode::Space));
  EXPECT_FALSE(GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(engine::Input::anyKeyDown());
  in().InjectKey(KeyCode::Space, true);  // key repeat
  eng.Frame(0.016);
  // The repeated press finds the key already down, so it makes no new edge. Without that rule a
  // held key would fire again at the rate of the keyboard's repeat.
  EXPECT_FALSE(GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(GetKey(KeyCode::Space));
  in().InjectKey(KeyCode::Space, false);
  eng.Frame(0.016);
  EXPECT_TRUE(GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(GetKey(KeyCode::Space));
  // A frame with no new event ends the up edge, and a key that was never touched still reads as
  // up.
  eng.Frame(0.016);
  EXPECT_FALSE(GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(GetKey(KeyCode::A));
  // Pressed and released within one frame: both edges are seen.
  in().InjectKey(KeyCode::A, true);
  // The release must not erase the press that came before it in the same frame. Both edges are
  // reported, but the level is already false, so code that polls GetKey alone does not notice this
  // key.
  in().InjectKey(KeyCode::A, false);
  eng.Frame(0.016);
  EXPECT_TRUE(GetKeyDown(KeyCode::A));
  EXPECT_TRUE(GetKeyUp(KeyCode::A));
  EXPECT_FALSE(GetKey(KeyCode::A));
}

// The state is read straight after HandleSdlEvent, with no frame run between, whereas the tests
// that inject input read it after the next frame.
TEST_F(InputTest, SdlKeyEventsArriveThroughTheEventHandler) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LEFT;
  in().HandleSdlEvent(e);
  EXPECT_TRUE(GetKeyDown(KeyCode::LeftArrow));
  e.type = SDL_TEXTINPUT;
  // SDL delivers typed text as UTF-8, so this one letter is two bytes and a terminator. SDL_Event
  // is a union, so the type has to be changed along with the text for the handler to read the
  // right member.
  std::strcpy(e.text.text, "ж");
  in().HandleSdlEvent(e);
  EXPECT_EQ(engine::Input::inputString(), "ж");
}

// Follows one left-button press through its whole life as a touch: Began, Moved, Stationary,
// Ended, then gone. The same press also stays visible through the mouse button calls.
TEST_F(InputTest, MouseIsFingerZero) {
  in().InjectMouseButton(0, true, {10, 20});
  eng.Frame(0.016);
  ASSERT_EQ(engine::Input::touchCount(), 1);
  engine::Touch t = engine::Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, engine::Vector2(10, 20));
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));

  // The delta is measured from the previous frame's position: (15, 22) minus (10, 20) is (5, 2).
  // The start position stays where the button went down.
  in().InjectMouseMove({15, 22});
  eng.Frame(0.016);
  t = engine::Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.deltaPosition, engine::Vector2(5, 2));
  EXPECT_EQ(t.startPosition, engine::Vector2(10, 20));

  // With no move in this frame the touch stays in the list, but its phase falls back to Stationary
  // and its delta to zero, so an old delta is not applied twice.
  eng.Frame(0.016);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(engine::Input::GetTouch(0).deltaPosition, engine::Vector2(0, 0));

  // The ended touch remains readable for one frame so that pollers can see the Ended phase. The
  // next frame drops it.
  in().InjectMouseButton(0, false, {15, 22});
  eng.Frame(0.016);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  eng.Frame(0.016);
  EXPECT_EQ(engine::Input::touchCount(), 0);

  // Other buttons are not touches; moving without a button only moves the pointer.
  in().InjectMouseButton(1, true, {1, 1});
  in().InjectMouseMove({50, 60});
  eng.Frame(0.016);
  EXPECT_EQ(engine::Input::touchCount(), 0);
  EXPECT_TRUE(engine::Input::GetMouseButton(1));
  EXPECT_EQ(engine::Input::mousePosition(), engine::Vector2(50, 60));
  // The list is empty here, so index 5 is past its end. The call answers with a default touch
  // whose finger id is 0, which is also the mouse's id, so callers need touchCount to tell the two
  // apart.
  EXPECT_EQ(engine::Input::GetTouch(5).fingerId, 0) << "out of range gives a default touch";
}

// A touch has one phase per frame, so a Began and an Ended that arrive together cannot both show
// at once. The end is held back for one frame, and the touch leaves the list a frame after that.
// The position (6, 5) of the release is the one reported with Ended.
TEST_F(InputTest, ATapWithinOneFrameIsStillSeen) {
  in().InjectTouch(1, TouchPhase::Began, {5, 5});
  in().InjectTouch(1, TouchPhase::Ended, {6, 5});
  eng.Frame(0.016);
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Began);
  eng.Frame(0.016);
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(engine::Input::GetTouch(0).position, engine::Vector2(6, 5));
  eng.Frame(0.016);
  EXPECT_EQ(engine::Input::touchCount(), 0);
}

TEST_F(InputTest, SdlFingersGetTheSmallestFreeIdFromOne) {
  // Builds a zeroed SDL finger event and hands it to the module at once, so touches can be looked
  // up without running a frame.
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    in().HandleSdlEvent(e);
  };
  eng.Frame(0.016);
  // SDL's finger ids can be any number, so they are mapped to small ones: 9001 becomes 1 and 77
  // becomes 2, in the order they went down.
  finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f);
  ASSERT_EQ(engine::Input::touchCount(), 2);
  const engine::Touch* a = in().FindTouch(1);
  ASSERT_NE(a, nullptr);
  // Normalized window coordinates with y down become output pixels with y up (1280x720 default).
  EXPECT_FLOAT_EQ(a->position.x, 640);
  EXPECT_FLOAT_EQ(a->position.y, 540);
  ASSERT_NE(in().FindTouch(2), nullptr);
  // Moves past the frame of the press. An up in the same frame would count as a tap, whose Ended
  // phase shows a frame later.
  eng.Frame(0.016);
  finger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
  EXPECT_EQ(in().FindTouch(1)->phase, TouchPhase::Ended);
  // Id 1 is still taken while its touch shows Ended. This frame removes it, so finger 5 gets 1
  // while finger 77 keeps 2.
  eng.Frame(0.016);
  finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f);
  EXPECT_NE(in().FindTouch(1), nullptr) << "id 1 is free again";
  finger(SDL_FINGERMOTION, 12345, 0.3f, 0.3f);  // never went down: ignored
  EXPECT_EQ(engine::Input::touchCount(), 2);
}

// Counts focus and pause callbacks.
class AppWatcher : public engine::Component {
  ENGINE_COMPONENT(AppWatcher)
 public:
  // Both callbacks store their argument in order, so a test can check the sequence and catch a
  // repeated call, not just count calls.
  void OnApplicationFocus(bool f) override { focus.push_back(f); }
  void OnApplicationPause(bool p) override { pause.push_back(p); }
  std::vector<bool> focus, pause;
};

TEST_F(InputTest, WindowAndAppEventsBecomeFocusPauseAndQuit) {
  auto* w = engine::GameObject::Create("W")->AddComponent<AppWatcher>();
  auto window = [&](Uint8 ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    in().HandleSdlEvent(e);
  };
  auto app = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    in().HandleSdlEvent(e);
  };
  // The first loss is reported, so the application counts as focused from the start.
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  window(SDL_WINDOWEVENT_FOCUS_LOST);  // no change, no second call
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(w->focus, (std::vector<bool>{false, true}));
  // Seven events give four pause calls. The two background events make one true and the two
  // foreground events one false, then minimizing and restoring add another pair, and the second
  // restore changes nothing.
  app(SDL_APP_WILLENTERBACKGROUND);
  app(SDL_APP_DIDENTERBACKGROUND);
  app(SDL_APP_WILLENTERFOREGROUND);
  app(SDL_APP_DIDENTERFOREGROUND);
  window(SDL_WINDOWEVENT_MINIMIZED);
  window(SDL_WINDOWEVENT_RESTORED);
  window(SDL_WINDOWEVENT_RESTORED);
  EXPECT_EQ(w->pause, (std::vector<bool>{true, false, true, false}));
  EXPECT_FALSE(eng.quitRequested());
  // SDL_QUIT merely raises a flag on the engine, which the owner of the frame loop can read.
  app(SDL_QUIT);
  EXPECT_TRUE(eng.quitRequested());
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
  in().InjectKey(KeyCode::D, true);
  in().InjectMouseButton(0, true, {3, 3});
  in().InjectTouch(2, TouchPhase::Began, {9, 9});
  // Two frames take the key and both touches past their first-frame edges, so what is read after
  // the focus loss comes from the loss itself.
  eng.Frame(0.016);
  eng.Frame(0.016);
  ASSERT_TRUE(GetKey(KeyCode::D));
  ASSERT_EQ(engine::Input::touchCount(), 2);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in().HandleSdlEvent(e);
  // The release takes effect inside HandleSdlEvent, before another frame. Otherwise a key let go
  // while another window has the focus would stay down, since its up event goes elsewhere.
  EXPECT_FALSE(GetKey(KeyCode::D));
  EXPECT_TRUE(GetKeyUp(KeyCode::D));
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  // The mouse finger ends normally, while a real finger is canceled, so game code can tell an
  // interrupted touch from a lifted one.
  EXPECT_EQ(in().FindTouch(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(in().FindTouch(2)->phase, TouchPhase::Canceled);
  eng.Frame(0.016);
  EXPECT_EQ(engine::Input::touchCount(), 0);
}

// No input module is requested here, so the static reads have no state behind them and must return
// neutral values: keys up, no touches, pointer at the origin.
TEST(InputWithoutModuleTest, ReadsAreQuiet) {
  engine::Engine eng;
  EXPECT_FALSE(GetKey(KeyCode::Space));
  EXPECT_EQ(engine::Input::touchCount(), 0);
  EXPECT_EQ(engine::Input::mousePosition(), engine::Vector2(0, 0));
}

}  // namespace
