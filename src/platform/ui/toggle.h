// Toggle: an on/off Selectable. A click (or Return or Space while it has the focus) flips it; onValueChanged tells the
// new state, only when it changed. `graphic` (the check mark) is shown while on.
#pragma once

#include "platform/core/scene_event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  ENGINE_COMPONENT(Toggle)
 public:
  SceneEvent<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Start() override;
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;

 private:
  void Flip();
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace engine
