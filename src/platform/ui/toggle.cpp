/*
 * Holds the on/off flag and keeps the graphic's enabled state equal to it; clicks and submits pass
 * through Flip, which does nothing while the widget is not interactable.
 */
#include "platform/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  // The flag and graphic change before listeners run, so a listener reading isOn() gets the new
  // value.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::Start() {
  Selectable::Start();
  ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) { Flip(); }
void Toggle::OnSubmit() { Flip(); }

void Toggle::Flip() {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->set_enabled(isOn_);
}

}  // namespace engine
