// Selectable: the base of the widgets a pointer operates (Button, Toggle, Slider, Dropdown,
// InputField). It keeps the clickable flag (`interactable`) and tints its target graphic by state:
// normal, highlighted (a pointer over it), pressed (a pointer down on it), disabled. A widget that
// is not interactable still catches pointers with its graphic, so it blocks what is behind it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace engine {

// The state tints multiply the target graphic's colour. Above 1 brightens (the drawn colour is
// clamped), so a pointer over a widget shows on dark and mid colours alike; each state stands
// clearly apart from the others.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{1.25f, 1.25f, 1.25f, 1};
  Color pressedColor{0.7f, 0.7f, 0.7f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  Selectable() = default;
  // A copy takes the settings, never the presses and hovers of the original.
  Selectable(const Selectable& o)
      : Component(o), colors(o.colors), targetGraphic(o.targetGraphic), interactable_(o.interactable_) {}

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable, enabled and on an active object.
  bool IsInteractable() const;
  State currentState() const;
  // Re-applies the state tint (after changing colors or targetGraphic).
  void RefreshVisuals();

  void Start() override { RefreshVisuals(); }
  void OnEnable() override { RefreshVisuals(); }
  void OnDisable() override;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 private:
  bool interactable_ = true;
  int pressCount_ = 0;
  int hoverCount_ = 0;
};

}  // namespace engine
