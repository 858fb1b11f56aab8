/*
 * Moves a content rectangle behind a viewport in answer to drags, wheel steps and normalized
 * positions set from code. Bounds measures both rectangles in the viewport's local space, the
 * callers work out a shift there, and MoveContent applies it to the content's anchored position.
 * Clamp follows each of these moves and pulls the content back to the edges. A requested position
 * stays pending until AfterLayout has applied it against the final sizes.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"

namespace engine {

RectTransform* ScrollView::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

bool ScrollView::Bounds(Rect& contentBox, Rect& viewBox) const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v || !c->transform() || !v->transform()) return false;
  viewBox = v->rect();
  // Content local to world to viewport local, so a scaled or rotated content is still compared in
  // the viewport's units. The box around the four moved corners is what scrolling works with.
  Matrix2D toView = v->transform()->worldToLocal() * c->transform()->localToWorld();
  Rect r = c->rect();
  Vector2 p[4] = {toView.MultiplyPoint(r.min()), toView.MultiplyPoint({r.x, r.y + r.height}),
                  toView.MultiplyPoint(r.max()), toView.MultiplyPoint({r.x + r.width, r.y})};
  Vector2 mn = p[0], mx = p[0];
  for (auto& q : p) {
    mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
    mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
  }
  contentBox = {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
  return contentBox.min().IsFinite() && contentBox.max().IsFinite();
}

// `delta` is in the viewport's local space.
void ScrollView::MoveContent(Vector2 delta) {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v || delta == Vector2{} || !delta.IsFinite()) return;
  Transform* parent = c->transform()->parent();
  Vector2 d = delta;
  // The anchored position lives in the space of the content's parent, so the shift goes through
  // world space into it. MultiplyVector is used because a shift has a direction and length but no
  // origin.
  if (parent) d = parent->worldToLocal().MultiplyVector(v->transform()->localToWorld().MultiplyVector(delta));
  if (!d.IsFinite()) return;
  // The anchored position is changed rather than the Transform alone, because the next ApplyLayout
  // computes the Transform from it again. Applying it here lets a following Bounds call see the
  // move.
  c->anchoredPosition += d;
  c->ApplyLayout();
}

void ScrollView::Clamp() {
  Rect c, v;
  if (!Bounds(c, v)) return;
  Vector2 d{};
  if (vertical) {
    // Content that fits is aligned to the top. Otherwise at most one edge can have a gap: with the
    // view at 0 to 100 and the content at 20 to 320, the bottom gap gives a shift of -20.
    if (c.height <= v.height)
      d.y = v.max().y - c.max().y;
    else if (c.max().y < v.max().y)
      d.y = v.max().y - c.max().y;
    else if (c.y > v.y)
      d.y = v.y - c.y;
  }
  if (horizontal) {
    if (c.width <= v.width)
      d.x = v.x - c.x;
    else if (c.x > v.x)
      d.x = v.x - c.x;
    else if (c.max().x < v.max().x)
      d.x = v.max().x - c.max().x;
  }
  MoveContent(d);
}

// The position is applied at once (for code that reads it back) and again after the next layout
// pass, since a scroll view built this frame does not know its sizes yet.
void ScrollView::SetVerticalNormalizedPosition(float pos) {
  if (!std::isfinite(pos)) return;
  pendingV_ = mathf::Clamp01(pos);
  ApplyPending();
}

void ScrollView::SetHorizontalNormalizedPosition(float pos) {
  if (!std::isfinite(pos)) return;
  pendingH_ = mathf::Clamp01(pos);
  ApplyPending();
}

float ScrollView::verticalNormalizedPosition() const {
  Rect c, v;
  if (!Bounds(c, v)) return 1;
  float hidden = c.height - v.height;
  if (hidden <= 0) return 1;
  // The hidden length below the view over the whole hidden length: content 300 high in a view of
  // 100 hides 200, and with its bottom 50 below the view the result is 0.25.
  return mathf::Clamp01((v.y - c.y) / hidden);
}

float ScrollView::horizontalNormalizedPosition() const {
  Rect c, v;
  if (!Bounds(c, v)) return 0;
  float hidden = c.width - v.width;
  if (hidden <= 0) return 0;
  return mathf::Clamp01((v.x - c.x) / hidden);
}

void ScrollView::ApplyPending() {
  Rect c, v;
  if (!Bounds(c, v)) return;
  Vector2 d{};
  if (pendingV_ >= 0) {
    float hidden = c.height - v.height;
    // The inverse of verticalNormalizedPosition: it finds where the content's bottom must be for
    // the wanted fraction and subtracts where it is now. Content that fits goes to the top
    // instead.
    d.y = hidden > 0 ? (v.y - pendingV_ * hidden) - c.y : v.max().y - c.max().y;
  }
  if (pendingH_ >= 0) {
    float hidden = c.width - v.width;
    d.x = hidden > 0 ? (v.x - pendingH_ * hidden) - c.x : v.x - c.x;
  }
  MoveContent(d);
  Clamp();
}

// Runs after the layout pass placed the subtree, when the content's size is known.
void ScrollView::AfterLayout() {
  // With nothing pending this still clamps, so content that changed size in the layout is brought
  // back to the edges.
  ApplyPending();
  // A negative value means no request; real ones are clamped to 0..1. Clearing them keeps later
  // layout passes from undoing the user's scrolling.
  pendingV_ = pendingH_ = -1;
}

void ScrollView::OnBeginDrag(PointerEventData&) {}

void ScrollView::OnDrag(PointerEventData& e) {
  RectTransform* v = View();
  Engine* eng = Engine::Current();
  if (!v || !eng) return;
  UiModule& ui = eng->GetModule<UiModule>();
  Vector2 now, before;
  if (!ui.ScreenToLocal(v->transform(), e.position, now) ||
      !ui.ScreenToLocal(v->transform(), e.position - e.delta, before))
    return;
  // Both pointer positions are converted before subtracting, so the content follows the pointer at
  // whatever scale or rotation the viewport has.
  Vector2 d = now - before;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  MoveContent(d);
  Clamp();
}

void ScrollView::OnEndDrag(PointerEventData&) {}

void ScrollView::OnScroll(PointerEventData& e) {
  Vector2 d{};
  // With both axes on, the wheel moves the vertical one. A positive step shifts the content down,
  // which shows what lies nearer its top.
  if (vertical)
    d.y = -e.scrollDelta * scrollSensitivity;
  else if (horizontal)
    d.x = e.scrollDelta * scrollSensitivity;
  MoveContent(d);
  Clamp();
}

}  // namespace engine
