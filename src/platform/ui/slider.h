// Slider: a value between minValue and maxValue (0..1 by default) set by pressing and dragging
// along its rectangle, or from code. onValueChanged fires only when the value really changes
// (after clamping and, with wholeNumbers, rounding); SetValueWithoutNotify never fires. A value
// that is not a number is refused. The fill rectangle grows from the start to the value and the
// handle sits at the value. With the focus, the arrow keys step it.
#pragma once

#include "platform/core/scene_event.h"
#include "platform/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler, public IMoveHandler {
  ENGINE_COMPONENT(Slider)
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  SceneEvent<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Sets the range (swapped when given backwards); the value is clamped into it and notifies if moved.
  void SetRange(float minValue, float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as a fraction of the range, 0..1.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void Start() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // The arrows along the slider's direction step a tenth of the range (one, for whole numbers).
  void OnMove(int x, int y) override;

 private:
  float Sanitize(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& e);
  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
};

}  // namespace engine
