/*
 * Filters pointer callbacks through the stored event data. A filled field means that phase was
 * already delivered, so a repeated press, release, drag begin or drag end returns at once, and the
 * opposite phase empties it for the next gesture. Drag moves are not filtered.
 */
#include "player/touch_button.h"

namespace game {

void TouchButtonPointer::OnPointerDown(engine::PointerEventData& e) {
  if (eventDataDown) return;
  eventDataDown = e;
  pointerDown.Invoke(e);
  eventDataUp.reset();
  if (listenerPointerDown_) listenerPointerDown_(*this);
}

void TouchButtonPointer::OnPointerUp(engine::PointerEventData& e) {
  if (eventDataUp) return;
  eventDataDown.reset();
  eventDataUp = e;
  pointerUp.Invoke(e);
  if (listenerPointerUp_) listenerPointerUp_(*this);
}

void TouchButtonPointer::OnDisable() {
  if (!eventDataDown || !pointerUpOnDisable) return;
  // Copied because OnPointerUp empties eventDataDown before it reads the event it was given.
  engine::PointerEventData held = *eventDataDown;
  OnPointerUp(held);
}

void TouchButton::OnPointerDown(engine::PointerEventData& e) {
  if (eventDataDown) return;
  eventDataDown = e;
  pointerDown.Invoke(e);
  eventDataUp.reset();
}

void TouchButton::OnPointerUp(engine::PointerEventData& e) {
  if (eventDataUp) return;
  eventDataDown.reset();
  eventDataUp = e;
  pointerUp.Invoke(e);
}

void TouchButton::OnBeginDrag(engine::PointerEventData& e) {
  if (eventDataBeginDrag) return;
  eventDataBeginDrag = e;
  // Filled at the begin already, so a button disabled before the first drag move still sends its
  // drag end.
  eventDataDrag = e;
  eventDataEndDrag.reset();
  beginDrag.Invoke(e);
}

void TouchButton::OnDrag(engine::PointerEventData& e) {
  if (!eventDataDrag) {
    eventDataDrag = e;
    eventDataBeginDrag.reset();
  } else {
    eventDataDrag = e;
  }
  eventDataEndDrag.reset();
  drag.Invoke(*eventDataDrag);
}

void TouchButton::OnEndDrag(engine::PointerEventData& e) {
  if (eventDataEndDrag) return;
  eventDataDrag.reset();
  eventDataEndDrag = e;
  eventDataBeginDrag.reset();
  endDrag.Invoke(e);
}

void TouchButton::OnDisable() {
  // The drag is closed before the press, so listeners get the drag end ahead of the release.
  if (eventDataDrag) {
    engine::PointerEventData held = *eventDataDrag;
    OnEndDrag(held);
  }
  if (eventDataDown) {
    engine::PointerEventData held = *eventDataDown;
    OnPointerUp(held);
  }
}

}  // namespace game
