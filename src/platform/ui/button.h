// Button: a Selectable that reports clicks. Scene builders bind calls by method name
// (onClick.AddPersistent(target, "Method")); code adds and removes listeners at run time. A click
// is a press and a release over the button, or Return or Space while it has the focus; a button that
// is not interactable ignores it.
#pragma once

#include "platform/core/scene_event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  ENGINE_COMPONENT(Button)
 public:
  SceneEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Return or Space while the button has the focus.
  void OnSubmit() override { Press(); }
  // Clicks from code (keyboard, tests): the same rule as a pointer click.
  void Press();
};

}  // namespace engine
