// PadButton: one button of an on-screen control pad. It is held while any pointer (a finger or
// the mouse) that pressed it stays down, reports the press and the release through onHold, and
// shows itself brighter while held. Keys can hold it too (SetKeyHeld), so the desktop keys light
// the same buttons a finger would.
#pragma once

#include <set>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_event.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"

namespace game {

class PadButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
  ENGINE_COMPONENT(PadButton)
 public:
  engine::SceneEvent<bool> onHold;
  engine::Ref<engine::Image> image;
  engine::Color idleColor{1, 1, 1, 0.55f};
  engine::Color heldColor{1, 1, 1, 0.95f};

  PadButton() = default;
  // A copy takes the settings, never the pointers holding the original.
  PadButton(const PadButton& o)
      : Component(o), onHold(o.onHold), image(o.image), idleColor(o.idleColor), heldColor(o.heldColor) {}

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDisable() override;
  void SetKeyHeld(bool held);
  bool held() const { return !pointers_.empty() || keyHeld_; }

 private:
  void Changed(bool wasHeld);
  std::set<int> pointers_;
  bool keyHeld_ = false;
};

}  // namespace game
