// Which UI roles a component plays (graphic, layout group, layout controller, mask, rectangle),
// looked up once per component type: the layout pass asks this for every component of every UI
// object each frame, where a chain of dynamic casts would dominate the cost.
#pragma once

#include <cstdint>

namespace engine {

class Component;
class GameObject;
class RectTransform;

namespace detail {

enum UiKind : uint8_t {
  kUiGraphic = 1,
  kUiLayoutGroup = 2,
  kUiLayoutController = 4,
  kUiRectMask = 8,
  kUiRectTransform = 16,
};

uint8_t UiKindsOf(const Component& c);
// The object's RectTransform (null when it has none or it was destroyed).
RectTransform* FindRectTransform(const GameObject& go);

}  // namespace detail
}  // namespace engine
