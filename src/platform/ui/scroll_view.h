// ScrollView: a viewport that shows part of a larger content rectangle and moves it by dragging or
// by the mouse wheel. The content must be a direct child of the viewport (the viewport may be the
// scroll view's own object); the viewport should carry a RectMask. The content is kept inside the
// viewport: it never scrolls past its edges, and content smaller than the viewport sits at the top
// (left). Normalized positions run 0..1; vertical 1 is the top.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/layout_hooks.h"
#include "platform/ui/pointer_events.h"

namespace engine {

class RectTransform;

class ScrollView : public Component,
                   public ILayoutController,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  ENGINE_COMPONENT(ScrollView)
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: this object's rectangle
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 40;  // canvas units per wheel step

  void ScrollToTop() { SetVerticalNormalizedPosition(1); }
  // Takes effect at once and again after the next layout pass (a new view does not know its size).
  void SetVerticalNormalizedPosition(float v);
  void SetHorizontalNormalizedPosition(float h);
  float verticalNormalizedPosition() const;
  float horizontalNormalizedPosition() const;

  void AfterLayout() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  RectTransform* View() const;
  // Content and view rectangles in the viewport's local space.
  bool Bounds(Rect& contentBox, Rect& viewBox) const;
  void MoveContent(Vector2 delta);
  void ApplyPending();
  void Clamp();
  float pendingV_ = -1, pendingH_ = -1;
};

}  // namespace engine
