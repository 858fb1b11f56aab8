// Input: keys, mouse buttons, touches and the pointer, as this frame sees them. The InputModule
// gathers SDL's events in the input phase of each frame (and events injected by tests or the
// autoplay bot) and turns window focus and app background/foreground into the engine's focus and
// pause callbacks; SDL_QUIT asks the engine to quit.
//
// Positions are output pixels with the origin at the bottom-left (y up), the same space as
// Camera::ScreenToWorldPoint and the render overlay. Every finger is tracked by id: the mouse's
// left button is finger 0, real fingers get the smallest free id from 1. A touch that begins and
// ends within one frame still shows Began in one frame and Ended in the next. Losing focus lets go
// of every key and button and cancels every touch (their releases would never arrive).
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/module.h"

union SDL_Event;

namespace engine {

enum class KeyCode : int32_t {
  None = 0,
  Backspace = SDLK_BACKSPACE,
  Tab = SDLK_TAB,
  Return = SDLK_RETURN,
  Escape = SDLK_ESCAPE,
  Space = SDLK_SPACE,
  Alpha0 = SDLK_0,
  Alpha1 = SDLK_1,
  Alpha2 = SDLK_2,
  Alpha3 = SDLK_3,
  Alpha4 = SDLK_4,
  Alpha5 = SDLK_5,
  Alpha6 = SDLK_6,
  Alpha7 = SDLK_7,
  Alpha8 = SDLK_8,
  Alpha9 = SDLK_9,
  A = SDLK_a,
  B = SDLK_b,
  C = SDLK_c,
  D = SDLK_d,
  E = SDLK_e,
  F = SDLK_f,
  G = SDLK_g,
  H = SDLK_h,
  I = SDLK_i,
  J = SDLK_j,
  K = SDLK_k,
  L = SDLK_l,
  M = SDLK_m,
  N = SDLK_n,
  O = SDLK_o,
  P = SDLK_p,
  Q = SDLK_q,
  R = SDLK_r,
  S = SDLK_s,
  T = SDLK_t,
  U = SDLK_u,
  V = SDLK_v,
  W = SDLK_w,
  X = SDLK_x,
  Y = SDLK_y,
  Z = SDLK_z,
  Delete = SDLK_DELETE,
  RightArrow = SDLK_RIGHT,
  LeftArrow = SDLK_LEFT,
  DownArrow = SDLK_DOWN,
  UpArrow = SDLK_UP,
  LeftShift = SDLK_LSHIFT,
  RightShift = SDLK_RSHIFT,
  LeftControl = SDLK_LCTRL,
  RightControl = SDLK_RCTRL,
  LeftAlt = SDLK_LALT,
  RightAlt = SDLK_RALT,
  F1 = SDLK_F1,
  F2 = SDLK_F2,
  F3 = SDLK_F3,
  F4 = SDLK_F4,
  F5 = SDLK_F5,
  F6 = SDLK_F6,
  F7 = SDLK_F7,
  F8 = SDLK_F8,
  F9 = SDLK_F9,
  F10 = SDLK_F10,
  F11 = SDLK_F11,
  F12 = SDLK_F12,
  // Android's back button arrives as this key.
  AppBack = SDLK_AC_BACK,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the last frame
  Vector2 startPosition;
  TouchPhase phase = TouchPhase::Began;
};

class InputModule : public Module {
 public:
  ModuleOrder Order() const override { return ModuleOrder::Input; }

  // Starts SDL's event queue (the executable does this; tests may inject instead).
  bool Init();
  void OnBeginFrame() override;
  // Feeds one SDL event now (OnBeginFrame does this for every queued event).
  void HandleSdlEvent(const SDL_Event& e);

  // Simulated input, applied at the next input phase in the order given.
  void InjectKey(KeyCode key, bool down);
  void InjectMouseButton(int button, bool down, Vector2 screen);
  void InjectMouseMove(Vector2 screen);
  // fingerId >= 1 for fingers; phase Began, Moved, Ended or Canceled.
  void InjectTouch(int fingerId, TouchPhase phase, Vector2 screen);
  void InjectText(std::string utf8);

  bool GetKey(KeyCode k) const;
  bool GetKeyDown(KeyCode k) const;
  bool GetKeyUp(KeyCode k) const;
  bool anyKey() const { return !held_.empty(); }
  bool anyKeyDown() const { return !down_.empty(); }
  bool GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
  bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
  bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
  Vector2 mousePosition() const { return mouse_; }
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;
  // Text typed this frame (UTF-8).
  const std::string& inputString() const { return text_; }
  bool focused() const { return focused_; }
  bool paused() const { return paused_; }

 private:
  struct Pending {
    enum Kind { Key, MouseButton, MouseMove, Finger, Text } kind = Key;
    int32_t code = 0;
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    Vector2 pos;
    std::string text;
  };
  static Pending Ev(Pending::Kind kind, int32_t code = 0, bool down = false, TouchPhase phase = TouchPhase::Began,
                    Vector2 pos = {});
  void Apply(const Pending& p);
  void FingerEvent(int id, TouchPhase phase, Vector2 pos);
  Vector2 OutputSize() const;
  void SetFocus(bool f);
  void ReleaseAll();
  void SetPaused(bool p);

  bool eventsInit_ = false;
  std::vector<int32_t> held_, down_, up_;
  bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
  Vector2 mouse_;
  std::vector<Touch> touches_;
  std::vector<Pending> injected_, deferred_;
  std::vector<std::pair<int64_t, int>> fingerIds_;  // SDL finger id -> our id
  std::string text_;
  bool focused_ = true, paused_ = false, minimized_ = false;
};

// Reads of the current engine's input (nothing pressed when there is no input module).
namespace Input {
bool GetKey(KeyCode k);
bool GetKeyDown(KeyCode k);
bool GetKeyUp(KeyCode k);
bool anyKey();
bool anyKeyDown();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector2 mousePosition();
int touchCount();
// Out of range gives a default Touch.
Touch GetTouch(int index);
const std::vector<Touch>& touches();
std::string inputString();
}  // namespace Input

}  // namespace engine
