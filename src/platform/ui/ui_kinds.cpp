#include "platform/ui/ui_kinds.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_hooks.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace engine::detail {

uint8_t UiKindsOf(const Component& c) {
  // Keyed by the type's identity; types live as long as the program, so the table holds no object.
  // A game has a few dozen component types: a flat scan beats hashing here.
  static std::vector<std::pair<const std::type_info*, uint8_t>> kinds;
  const std::type_info* t = &typeid(c);
  for (const auto& [type, k] : kinds)
    if (type == t) return k;
  uint8_t k = 0;
  if (dynamic_cast<const Graphic*>(&c)) k |= kUiGraphic;
  if (dynamic_cast<const ILayoutGroup*>(&c)) k |= kUiLayoutGroup;
  if (dynamic_cast<const ILayoutController*>(&c)) k |= kUiLayoutController;
  if (dynamic_cast<const RectMask*>(&c)) k |= kUiRectMask;
  if (dynamic_cast<const RectTransform*>(&c)) k |= kUiRectTransform;
  kinds.emplace_back(t, k);
  return k;
}

RectTransform* FindRectTransform(const GameObject& go) {
  for (auto& c : go.components())
    if (!c->IsDestroyed() && (UiKindsOf(*c) & kUiRectTransform)) return static_cast<RectTransform*>(c.get());
  return nullptr;
}

}  // namespace engine::detail
