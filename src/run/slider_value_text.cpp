/*
 * Keeps a slider and its label on the same step: the first call at creation and each later change
 * event go through one method that rounds, prints and writes back.
 */
#include "run/slider_value_text.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

void SliderValueText::DeclareMethods(engine::MethodTable& m) {
  m.Add("ShowSliderValue", &SliderValueText::ShowSliderValue);
}

float SliderValueText::Stepped(float value, int steps) {
  // Zero steps would divide by zero, and NaN or infinity has no step, so these values pass
  // unchanged.
  if (steps <= 0 || !std::isfinite(value)) return value;
  // With 10 steps 0.37 becomes floor(3.7) / 10 = 0.3; negatives also go down, so -0.37 becomes
  // -0.4.
  return std::floor(static_cast<float>(steps) * value) / static_cast<float>(steps);
}

void SliderValueText::Awake() {
  slider_ = GetComponent<engine::Slider>();
  if (engine::Slider* s = slider_.Get()) {
    s->onValueChanged.AddListener(this, &SliderValueText::ShowSliderValue);
    ShowSliderValue(s->value());
  }
}

void SliderValueText::ShowSliderValue(float value) {
  const float q = Stepped(value, num);
  if (engine::Text* t = text.Get()) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(q));
    t->text = buffer;
  }
  // Snapping moves the slider to a step, which notifies once more with a value that stays put.
  if (engine::Slider* s = slider_.Get(); s && s->value() != q) s->SetValueWithoutNotify(q);
}

}  // namespace game
