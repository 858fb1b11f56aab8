/*
 * Tracks presses and hovers as counts and turns them, with the interactable flag, into one state
 * whose colour tints the target graphic. Pointer events and setting changes update the fields
 * first and then call RefreshVisuals, which derives the state afresh. Counts let two pointers
 * overlap: after two presses, one release still leaves the widget pressed.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  // Only the presses are dropped. The hovers stay, so a widget made interactable again under a
  // pointer shows as highlighted.
  if (!on) pressCount_ = 0;
  RefreshVisuals();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

Selectable::State Selectable::currentState() const {
  // The order is the priority: disabled hides a press, and a press hides a hover.
  if (!interactable_) return State::Disabled;
  if (pressCount_ > 0) return State::Pressed;
  if (hoverCount_ > 0) return State::Highlighted;
  return State::Normal;
}

void Selectable::RefreshVisuals() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  Color c = colors.normalColor;
  switch (currentState()) {
    case State::Normal:
      break;
    case State::Highlighted:
      c = colors.highlightedColor;
      break;
    case State::Pressed:
      c = colors.pressedColor;
      break;
    case State::Disabled:
      c = colors.disabledColor;
      break;
  }
  float m = colors.colorMultiplier;
  g->SetStateTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

// Presses and hovers do not survive a disable: a hidden widget never comes back pressed.
void Selectable::OnDisable() {
  pressCount_ = 0;
  hoverCount_ = 0;
  RefreshVisuals();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  ++pressCount_;
  RefreshVisuals();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // A press refused while not interactable is still followed by a release, so the count must not
  // go below zero.
  if (pressCount_ > 0) --pressCount_;
  RefreshVisuals();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  ++hoverCount_;
  RefreshVisuals();
}

void Selectable::OnPointerExit(PointerEventData&) {
  if (hoverCount_ > 0) --hoverCount_;
  RefreshVisuals();
}

}  // namespace engine
