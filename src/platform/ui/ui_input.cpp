// Connects the UI module to the input module: every finger by its id (the mouse's left button is
// finger 0), the mouse hovering as pointer 0 once it has been seen, typed text, backspace and
// return for the focused input field, and the platform's text entry (an on-screen keyboard).
#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_module.h"

namespace engine::detail {

void ConnectUiInput(UiModule& ui) {
  ui.SetPointerSource([mouseSeen = false, lastMouse = Vector2{}](std::vector<UiModule::PointerSample>& out) mutable {
    Engine* e = Engine::Current();
    InputModule* in = e ? e->FindModule<InputModule>() : nullptr;
    if (!in) return;
    bool mouseTouching = false;
    for (const Touch& t : in->touches()) {
      bool down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
      out.push_back({t.fingerId, t.position, down, 0});
      if (t.fingerId == 0) mouseTouching = true;
    }
    // A mouse without a pressed button still hovers; a phone has none, so wait until it moves.
    Vector2 m = in->mousePosition();
    if (m != lastMouse) mouseSeen = true;
    lastMouse = m;
    if (mouseSeen && !mouseTouching) out.push_back({0, m, false, 0});
  });
  ui.SetTextInputSource([](UiModule::TextInput& t) {
    Engine* e = Engine::Current();
    InputModule* in = e ? e->FindModule<InputModule>() : nullptr;
    if (!in) return;
    t.typed = in->inputString();
    t.backspaces = in->GetKeyDown(KeyCode::Backspace) ? 1 : 0;
    t.submit = in->GetKeyDown(KeyCode::Return);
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
