// ButtonClick: lets a button report a state number to the host application. The button's click
// calls OnClick with the number given to its listener, which goes to the live host bridge as
// changeState; ClickTest only logs, to check a button's wiring.
#pragma once

#include "platform/core/component.h"

namespace game {

class ButtonClick : public engine::Component {
  ENGINE_COMPONENT(ButtonClick)
 public:
  void OnClick(int num);
  void ClickTest();

  static void DeclareMethods(engine::MethodTable& m);
};

}  // namespace game
