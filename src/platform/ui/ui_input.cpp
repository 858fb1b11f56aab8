// Connects the UI module to the input module: every finger by its id (the mouse's left button is
// finger 0), the mouse hovering as pointer 0 once it has been seen, the wheel on pointer 0, the
// keys the UI acts on (text editing, Tab and Shift+Tab, Return and Space) and the platform's text
// entry (an on-screen keyboard).
#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_module.h"

namespace engine::detail {

namespace {

using Kind = UiModule::KeyAction::Kind;

bool KindOf(KeyCode k, bool shift, Kind& out) {
  switch (k) {
    case KeyCode::Backspace:
      out = Kind::Backspace;
      return true;
    case KeyCode::Delete:
      out = Kind::Delete;
      return true;
    case KeyCode::LeftArrow:
      out = Kind::Left;
      return true;
    case KeyCode::RightArrow:
      out = Kind::Right;
      return true;
    case KeyCode::UpArrow:
      out = Kind::Up;
      return true;
    case KeyCode::DownArrow:
      out = Kind::Down;
      return true;
    case KeyCode::Home:
      out = Kind::Home;
      return true;
    case KeyCode::End:
      out = Kind::End;
      return true;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
      out = Kind::Submit;
      return true;
    case KeyCode::Space:
      out = Kind::Press;
      return true;
    case KeyCode::Tab:
      out = shift ? Kind::Previous : Kind::Next;
      return true;
    default:
      return false;
  }
}

}  // namespace

void ConnectUiInput(UiModule& ui) {
  ui.SetPointerSource([mouseSeen = false, lastMouse = Vector2{}](std::vector<UiModule::PointerSample>& out) mutable {
    Engine* e = Engine::Current();
    InputModule* in = e ? e->FindModule<InputModule>() : nullptr;
    if (!in) return;
    const float wheel = in->mouseScrollDelta().y;
    bool mouseTouching = false;
    for (const Touch& t : in->touches()) {
      bool down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
      out.push_back({t.fingerId, t.position, down, 0});
      if (t.fingerId == 0) {
        mouseTouching = true;
        out.back().scroll = wheel;
      }
    }
    // A mouse without a pressed button still hovers; a phone has none, so wait until it moves.
    Vector2 m = in->mousePosition();
    if (m != lastMouse || wheel != 0) mouseSeen = true;
    lastMouse = m;
    if (mouseSeen && !mouseTouching) out.push_back({0, m, false, wheel});
  });
  // Keys and typed text interleave as they came: the text of a frame follows its key presses.
  ui.SetKeySource([](std::vector<UiModule::KeyAction>& out) {
    Engine* e = Engine::Current();
    InputModule* in = e ? e->FindModule<InputModule>() : nullptr;
    if (!in) return;
    const bool shift = in->GetKey(KeyCode::LeftShift) || in->GetKey(KeyCode::RightShift);
    for (KeyCode k : in->keyPresses()) {
      Kind kind;
      if (KindOf(k, shift, kind)) out.push_back({kind, {}});
    }
    if (!in->inputString().empty()) out.push_back({Kind::Type, in->inputString()});
  });
  // Desktop SDL takes text from the start; only what this switch started is stopped again.
  ui.SetTextInputSwitch([startedHere = false](bool on) mutable {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on && !SDL_IsTextInputActive()) {
      SDL_StartTextInput();
      startedHere = true;
    } else if (!on && startedHere) {
      SDL_StopTextInput();
      startedHere = false;
    }
  });
}

}  // namespace engine::detail
