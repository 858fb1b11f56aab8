// ShellBot: the rewarded offers' autoplay player (--autoplay in "ShellOffers", or straight in a
// room of the house). It clicks the buttons with the mouse, one every second, in the order of
// `presses`, waiting for a button that is not shown yet, and logs each press; the host's answers
// arrive as they would for a player.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class ShellBot : public engine::Component {
  ENGINE_COMPONENT(ShellBot)
 public:
  static constexpr float kSecondsPerPress = 1.0f;
  std::vector<std::string> presses;

  void Update() override;

 private:
  float wait_ = kSecondsPerPress;
  size_t next_ = 0;
  bool release_ = false;
  bool waiting_ = false;
  engine::Vector2 at_{};
};

}  // namespace game
