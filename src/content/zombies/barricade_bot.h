// The barricade level's autoplay bot, next to the fight bot that aims and shoots. With a finger
// of its own (the mouse stays the fight bot's) it taps the mine screen to buy and choose a mine,
// presses the use key to lay it in front of the wall, taps the repair panel when the wall's bar
// runs low, and lays another mine when the heavy zombies come. It logs each step in plain lines.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace game::content {

class BarricadeBot : public engine::Component {
  ENGINE_COMPONENT(BarricadeBot)
 public:
  engine::Ref<engine::Transform> player;
  float repairBelow = 0.75f;  // the bar's fill at which it repairs
  int repairs = 2;            // at most this many

  void Start() override;
  void Update() override;

 private:
  engine::Routine Play();
  engine::Routine Tap(std::string path);
  engine::Routine BuyAndLay(std::string mine);
  engine::Routine Repair();
  bool UseShown() const;
  float WallFill() const;
  int useFrames_ = 0;
  bool wallDown_ = false;
};

}  // namespace game::content
