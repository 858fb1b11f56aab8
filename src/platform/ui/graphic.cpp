/*
 * Looks up the object's rectangle component on each call and, by default, counts a point lying
 * exactly on an edge as a hit.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vector2 local) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  Rect r = rt->rect();
  return local.x >= r.x && local.y >= r.y && local.x <= r.x + r.width && local.y <= r.y + r.height;
}

}  // namespace engine
