#include "sword/control_ui.h"

#include "platform/core/engine.h"
#include "platform/ui/ui_module.h"
#include "sword/main_mgr.h"
#include "sword/pad_button.h"

namespace game {

void ControlUI::DeclareMethods(engine::MethodTable& m) {
  m.Add("ResetControls", &ControlUI::ResetControls);
  m.Add("MoveLeft_Pressed", &ControlUI::MoveLeft_Pressed);
  m.Add("MoveRight_Pressed", &ControlUI::MoveRight_Pressed);
  m.Add("SwordLeft_Pressed", &ControlUI::SwordLeft_Pressed);
  m.Add("SwordRight_Pressed", &ControlUI::SwordRight_Pressed);
}

void ControlUI::ResetControls() {
  MoveLeft = MoveRight = SwordLeft = SwordRight = false;
  mouseSword_[0] = mouseSword_[1] = false;
  for (auto* pad : {&pad_MoveLeft, &pad_MoveRight, &pad_SwordLeft, &pad_SwordRight})
    if (PadButton* p = pad->Get()) p->SetKeyHeld(false);
}

// A pad button held by a key reports through its own event, exactly as a finger's press would;
// without a pad the flag is set directly.
void ControlUI::MapKey(bool down, bool up, bool& flag, PadButton* pad) {
  if (!down && !up) return;
  if (pad)
    pad->SetKeyHeld(down);
  else
    flag = down;
}

void ControlUI::Update() {
  if (!MainMgr::CompareState(MAIN_STATE::GAME)) return;
  namespace Input = engine::Input;
  using engine::KeyCode;
  MapKey(Input::GetKeyDown(KeyCode::A), Input::GetKeyUp(KeyCode::A), MoveLeft, pad_MoveLeft.Get());
  MapKey(Input::GetKeyDown(KeyCode::D), Input::GetKeyUp(KeyCode::D), MoveRight, pad_MoveRight.Get());
  MapKey(Input::GetKeyDown(KeyCode::J), Input::GetKeyUp(KeyCode::J), SwordLeft, pad_SwordLeft.Get());
  MapKey(Input::GetKeyDown(KeyCode::L), Input::GetKeyUp(KeyCode::L), SwordRight, pad_SwordRight.Get());
  // Mouse buttons turn the sword only when they are pressed away from the interface (a left
  // click on a button is a click, not a swing); their release always lets go.
  const engine::UiModule* ui =
      engine::Engine::Current() ? engine::Engine::Current()->FindModule<engine::UiModule>() : nullptr;
  const bool overUi = ui && ui->IsPointerOverUi(0);
  const struct {
    int button;
    PadButton* pad;
    bool* flag;
  } mouse[] = {{0, pad_SwordLeft.Get(), &SwordLeft}, {1, pad_SwordRight.Get(), &SwordRight}};
  for (size_t i = 0; i < 2; ++i) {
    const auto& m = mouse[i];
    if (Input::GetMouseButtonDown(m.button) && !overUi && !mouseSword_[i]) {
      mouseSword_[i] = true;
      MapKey(true, false, *m.flag, m.pad);
    } else if (mouseSword_[i] && !Input::GetMouseButton(m.button)) {
      mouseSword_[i] = false;
      MapKey(false, true, *m.flag, m.pad);
    }
  }
}

}  // namespace game
