/*
 * Keeps a number inside a range and shows it by moving the anchors of the fill and handle
 * rectangles. Pointer positions, arrow steps, range changes and code all end in Set, the one place
 * that assigns the value, where it is sanitized, drawn and, if asked, announced. Pointer input is
 * first turned into a fraction of the slider's own rectangle.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"

namespace engine {

float Slider::Sanitize(float v) const {
  v = std::clamp(v, min_, max_);
  if (wholeNumbers_) v = std::round(v);
  // Rounding can leave a range with fractional ends: in 0 to 2.5 the value 2.5 rounds to 3 and is
  // clamped back to 2.5.
  return std::clamp(v, min_, max_);
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  float nv = Sanitize(v);
  if (nv == value_) {
    // An unchanged value can still need a redraw, since SetRange may have moved its place in the
    // range: 5 is halfway in 0 to 10 but a quarter of 0 to 20.
    UpdateVisuals();
    return;
  }
  value_ = nv;
  UpdateVisuals();
  // Called last, so a listener that reads the slider sees the new value and the moved rectangles.
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetRange(float lo, float hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) return;
  if (lo > hi) std::swap(lo, hi);
  min_ = lo;
  max_ = hi;
  // The old value is passed through Set again, to be clamped into the new range and reported if
  // that moved it.
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(min_ + (max_ - min_) * mathf::Clamp01(t));
}

void Slider::Start() {
  Selectable::Start();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = vertical ? 1 : 0;
  auto setAxis = [axis](Vector2& v, float x) { (axis ? v.y : v.x) = x; };
  if (RectTransform* f = fillRect.Get()) {
    // Only the anchors along the slider's axis change. At t = 0.3 the fill spans 0 to 0.3, or 0.7
    // to 1 when reversed, where the handle sits at 0.7.
    setAxis(f->anchorMin, reverse ? 1 - t : 0);
    setAxis(f->anchorMax, reverse ? 1 : t);
  }
  if (RectTransform* h = handleRect.Get()) {
    float p = reverse ? 1 - t : t;
    setAxis(h->anchorMin, p);
    setAxis(h->anchorMax, p);
  }
}

void Slider::SetFromPointer(const PointerEventData& e) {
  RectTransform* rt = GetComponent<RectTransform>();
  Engine* eng = Engine::Current();
  if (!rt || !eng) return;
  Vector2 local;
  if (!eng->GetModule<UiModule>().ScreenToLocal(transform(), e.position, local)) return;
  Rect r = rt->rect();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  float len = vertical ? r.height : r.width;
  // Written this way round so that a length that is not a number is turned away along with zero
  // and negative ones.
  if (!(len > 0)) return;
  // Measured from the rectangle's low edge: with x from -100 and a width of 200, a local x of 50
  // gives 150 / 200 = 0.75.
  float t = vertical ? (local.y - r.y) / len : (local.x - r.x) / len;
  SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base counts the press and applies the pressed tint before the value moves.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnMove(int x, int y) {
  if (!IsInteractable()) return;
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int steps = vertical ? y : x;
  // Keeps the arrows matching what is seen: on a right-to-left slider, the left arrow's negative x
  // raises the value.
  if (reverse) steps = -steps;
  if (steps == 0) return;
  const float step = wholeNumbers_ ? 1.0f : (max_ - min_) * 0.1f;
  SetValue(value_ + static_cast<float>(steps) * step);
}

}  // namespace engine
