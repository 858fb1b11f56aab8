// Places a freshly made widget at an anchored position and hands it back, so a builder can make,
// place and keep a widget in one expression.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace game::content {

template <class W>
W* PlaceAt(W* widget, engine::Vector2 at) {
  if (auto* r = widget->template GetComponent<engine::RectTransform>()) r->anchoredPosition = at;
  return widget;
}

}  // namespace game::content
