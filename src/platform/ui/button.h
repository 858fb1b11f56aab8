// Button: a Selectable that reports clicks. Scene builders bind calls by method name
// (onClick.AddPersistent(target, "Method")); code adds and removes listeners at run time. A click
// is a press and a release over the button; a button that is not interactable ignores it.
#pragma once

#include "platform/core/scene_event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Button)
 public:
  SceneEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Clicks from code (keyboard, tests): the same rule as a pointer click.
  void Press();
};

}  // namespace engine
