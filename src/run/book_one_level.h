// The end of a one-level mode (the wave walk, the crowd, the rescue): the level's kills, `score` and
// the player's money rounded up booked into the run, the run ended, `scene` loaded.
#pragma once

#include <string>

namespace game {

void BookOneLevel(float score, const std::string& scene);

}  // namespace game
