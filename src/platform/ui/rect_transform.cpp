/*
 * Turns anchors, pivot, anchored position and sizeDelta into a size, a local rectangle and a
 * Transform position. Sizes are worked out on demand by walking up the parent rectangles, so a
 * changed parent shows in the next call. ApplyLayout writes the result to the Transform;
 * GetWorldCorners reads the Transform as it stands, so layout has to run first for the corners to
 * match changed fields.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_kinds.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
  Transform* t = transform();
  if (!t || !t->parent()) return nullptr;
  GameObject* p = t->parent()->gameObject();
  return p ? detail::FindRectTransform(*p) : nullptr;
}

Vector2 RectTransform::size() const {
  Vector2 parentSize{};
  if (const RectTransform* p = parentRect()) parentSize = p->size();
  // In a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give 180. Without a parent
  // rectangle the anchor span counts as zero.
  return Vector2::Scale(anchorMax - anchorMin, parentSize) + sizeDelta;
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(Vector2 s) {
  Vector2 parentSize{};
  if (const RectTransform* p = parentRect()) parentSize = p->size();
  sizeDelta = s - Vector2::Scale(anchorMax - anchorMin, parentSize);
}

void RectTransform::SetAnchorPoint(Vector2 point) {
  // Read before the anchors change, since the size depends on them; once the anchors are equal,
  // sizeDelta alone carries it.
  Vector2 s = size();
  anchorMin = anchorMax = pivot = point;
  sizeDelta = s;
  anchoredPosition = {};
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = -(insetMin + insetMax);
  // The pivot sits at its fraction of the inset rectangle.
  anchoredPosition = Vector2::Scale(insetMin, Vector2{1, 1} - pivot) - Vector2::Scale(insetMax, pivot);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2{1, 1} - pivot); }

Vector2 RectTransform::LayoutLocalPosition() const {
  const RectTransform* p = parentRect();
  if (!p) return anchoredPosition;
  Rect pr = p->rect();
  // The pivot picks the point between the anchors: with anchors 0 and 1, pivot 0.25 and a parent
  // spanning -100 to 100, the reference is -100 + 0.25 * 200 = -50.
  Vector2 anchorRef{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                    anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  return pr.min() + Vector2::Scale(anchorRef, pr.size()) + anchoredPosition;
}

void RectTransform::ApplyLayout() {
  Transform* t = transform();
  if (!t) return;
  Vector2 p = LayoutLocalPosition();
  Vector3 cur = t->localPosition();
  // The Transform is touched only when x or y differs, and its z is kept.
  if (cur.x != p.x || cur.y != p.y) t->SetLocalPosition({p.x, p.y, cur.z});
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
  Rect r = rect();
  Transform* t = transform();
  Vector2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) out[i] = t ? t->TransformPoint(local[i]) : local[i];
}

}  // namespace engine
