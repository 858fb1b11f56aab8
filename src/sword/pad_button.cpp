/*
 * Each input method notes held() first, alters the pointers or the key flag, then passes the
 * earlier state to Changed, which recolours the image.
 */
#include "sword/pad_button.h"

namespace game {

void PadButton::Changed(bool wasHeld) {
  const bool now = held();
  if (engine::Image* img = image.Get()) img->color = now ? heldColor : idleColor;
  // With two fingers down, lifting one leaves held() true, so no release is sent.
  if (now != wasHeld) onHold.Invoke(now);
}

void PadButton::OnPointerDown(engine::PointerEventData& e) {
  const bool was = held();
  pointers_.insert(e.pointerId);
  Changed(was);
}

void PadButton::OnPointerUp(engine::PointerEventData& e) {
  const bool was = held();
  pointers_.erase(e.pointerId);
  Changed(was);
}

void PadButton::SetKeyHeld(bool on) {
  const bool was = held();
  keyHeld_ = on;
  Changed(was);
}

void PadButton::OnDisable() {
  const bool was = held();
  pointers_.clear();
  keyHeld_ = false;
  Changed(was);
}

}  // namespace game
