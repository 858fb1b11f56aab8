// Pointer events of the UI: the data of one pointer gesture and the handler interfaces a component
// implements to receive them. The UI module finds the front-most graphic under the pointer and
// walks up from its object to the first object that has a handler for the event; every enabled
// component of that object implementing the interface receives it.
//
// Positions are screen pixels with the origin at the bottom-left, y up. Every finger is its own
// pointer, by finger id; the mouse is pointer 0.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vector2 position{};       // now
  Vector2 delta{};          // since the last frame
  Vector2 pressPosition{};  // where the press began
  double pressTime = 0;     // unscaled time of the press
  bool dragging = false;
  bool eligibleForClick = false;
  float scrollDelta = 0;                  // wheel steps for IScrollHandler, up positive
  Ref<GameObject> pointerEnter;           // object under the pointer (the hit graphic's)
  Ref<GameObject> pointerPress;           // object that received the press
  Ref<GameObject> pointerDrag;            // object that receives the drag
  Ref<GameObject> pointerPressRaycast;    // object hit when the press began
  Ref<GameObject> pointerCurrentRaycast;  // object hit now
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A release over the object (or a child) that received the press, without a drag handed elsewhere.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
// Once per press that stays down for the module's hold time without starting a drag.
class IPointerHoldHandler {
 public:
  virtual ~IPointerHoldHandler() = default;
  virtual void OnPointerHold(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};
// Selection follows presses: the first object up from the pressed one with a select handler.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

// The keyboard's Return or Space on the focused widget (a button presses, a toggle flips).
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit() = 0;
};

// The arrow keys on the focused widget: x -1 left, +1 right; y +1 up, -1 down.
class IMoveHandler {
 public:
  virtual ~IMoveHandler() = default;
  virtual void OnMove(int x, int y) = 0;
};

}  // namespace engine
