// SliderValueText: the label of a stepped slider. It shows the slider's value cut down to whole
// steps of 1 / `num` and snaps the slider to that step.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class SliderValueText : public engine::Component {
  ENGINE_COMPONENT(SliderValueText)
 public:
  engine::Ref<engine::Text> text;
  int num = 10;  // steps per unit

  void Awake() override;
  void ShowSliderValue(float value);
  // The value cut down to whole steps (the value itself without steps).
  static float Stepped(float value, int steps);

  static void DeclareMethods(engine::MethodTable& m);

 private:
  engine::Ref<engine::Slider> slider_;
};

}  // namespace game
