// RectTransform: the rectangle of a UI object inside its parent's rectangle. It sits next to the
// object's Transform and holds anchors, pivot, size and the anchored position; the canvas layout
// pass turns them into the Transform's local position, so the Transform stays the one pose holder
// (local rotation and scale are set on the Transform and compose as usual).
//
// Units are canvas units, y up. The anchors are fractions of the parent rectangle; the pivot is
// the fraction of this rectangle that sits at the anchored position; the size is the anchor span
// of the parent plus sizeDelta (so with equal anchors sizeDelta is simply the size).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};

  // The nearest RectTransform above this one (null at a canvas root or a lone rectangle).
  RectTransform* parentRect() const;
  // This rectangle in its own local space: {-pivot * size, size}.
  Rect rect() const;
  Vector2 size() const;
  // Sets the size along the current anchors (sizeDelta is adjusted for stretched anchors).
  void SetSize(Vector2 size);
  // Anchors at one point of the parent with the pivot there too, e.g. (0, 1) for the top-left.
  void SetAnchorPoint(Vector2 point);
  // Stretches over the parent with the given insets (left/bottom in min, right/top in max).
  void Stretch(Vector2 insetMin = {}, Vector2 insetMax = {});
  // Edges relative to the anchor corners, as a scene editor shows them.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;

  // The local position the layout pass gives the Transform (z kept by the caller).
  Vector2 LayoutLocalPosition() const;
  // Writes LayoutLocalPosition into the Transform.
  void ApplyLayout();
  // The four corners in world space (bottom-left, top-left, top-right, bottom-right).
  void GetWorldCorners(Vector2 out[4]) const;
};

}  // namespace engine
