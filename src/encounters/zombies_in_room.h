// ZombiesInRoom: the room-clearing encounter. This file holds the process-wide part: how many
// zombies each spawner had left when the player last died in the room, and its text form
// ("3,0,12") that the run keeps in the save store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/statics.h"

namespace game {

class ZombiesInRoom : public engine::Component {
  ENGINE_COMPONENT(ZombiesInRoom)
 public:
  static constexpr char separator = ',';
  static inline std::vector<int> leftTotal;

  // The entries joined with ",".
  static std::string currentNum();
  // "" empties the list; otherwise one entry per piece, parsed in order until the first empty
  // piece (that one and the rest stay 0). A piece that is not a number reads 0.
  static void set_currentNum(std::string_view text);

  static void ResetStatics() { leftTotal.clear(); }
  ENGINE_STATIC_RESET(ResetStatics);
};

}  // namespace game
