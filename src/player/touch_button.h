// Touch controls of the zombie mode. The UI's pointer callbacks can arrive more than once for one
// gesture (a second finger on a held button, a release after the button was hidden); these turn
// them into one press, one release and one drag sequence per gesture:
//   TouchButtonPointer  press and release (hold-to-move buttons, the kick)
//   TouchButton         press, release and drag (the aim-and-fire pad)
// A button disabled while held delivers its release with the held pointer data, so a hidden
// button never stays pressed.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/pointer_events.h"

namespace game {

// An event with the pointer data, and its companion without arguments; firing fires both.
struct TouchButtonEvent {
  engine::Event<const engine::PointerEventData&> event;
  engine::Event<> baseEvent;
  void Invoke(const engine::PointerEventData& data) const {
    event.Invoke(data);
    baseEvent.Invoke();
  }
};

class TouchButtonPointer : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
  ENGINE_COMPONENT(TouchButtonPointer)
 public:
  TouchButtonPointer() = default;
  // A copy takes the settings; listeners and the gesture state are run-time.
  TouchButtonPointer(const TouchButtonPointer& o) : Component(o), pointerUpOnDisable(o.pointerUpOnDisable) {}

  std::optional<engine::PointerEventData> eventDataDown, eventDataUp;
  TouchButtonEvent pointerDown, pointerUp;
  bool pointerUpOnDisable = true;

  using Listener = std::function<void(TouchButtonPointer&)>;
  void SetListenerPointerDown(Listener l) { listenerPointerDown_ = std::move(l); }
  void SetListenerPointerUp(Listener l) { listenerPointerUp_ = std::move(l); }
  bool pressed() const { return eventDataDown.has_value(); }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDisable() override;

 private:
  Listener listenerPointerDown_, listenerPointerUp_;
};

class TouchButton : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
  ENGINE_COMPONENT(TouchButton)
 public:
  TouchButton() = default;
  TouchButton(const TouchButton& o) : Component(o) {}

  std::optional<engine::PointerEventData> eventDataDown, eventDataUp, eventDataBeginDrag, eventDataDrag,
      eventDataEndDrag;
  TouchButtonEvent pointerDown, pointerUp, beginDrag, drag, endDrag;
  bool pressed() const { return eventDataDown.has_value(); }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnDisable() override;
};

}  // namespace game
