// TipsManager: the tips panel shown before the duel. Its animation plays the panel in when it is
// shown (trigger "Tips"); its start button plays it out (trigger "Back"), opens the intro dialog or
// the duel, and hides the panel.
#pragma once

#include "platform/core/component.h"

namespace game {

class TipsManager : public engine::Component {
  ENGINE_COMPONENT(TipsManager)
 public:
  void OnEnable() override;
  void GameStart();
  static void DeclareMethods(engine::MethodTable& m);
};

}  // namespace game
