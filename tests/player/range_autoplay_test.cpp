// The Range under its bot, from the built game: it walks, fires, reloads, switches and kicks, and
// the targets take hits.
#include <string>

#include "game_run.h"

namespace {

TEST(RangeAutoplay, TheBotWalksFiresReloadsSwitchesAndKicks) {
  const std::string log =
      RunBuiltGame("range-bot", "--headless --scene Range --autoplay --frames 420 --seed 1 --fixed-dt 0.0166667",
                   "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ");
  for (const char* line :
       {"Range bot: walk right", "Range bot: walk left", "Range bot: fire pistol", "Range: pistol reload begins",
        "Range: pistol reload ends with 12 in the magazine", "Range: rack gives revolver", "Range bot: kick",
        "Range bot: switch weapons", "Player: weapon in hand smg", "Range: smg reload begins"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
  // Every pistol shot of the first phase landed on a board.
  EXPECT_NE(log.find("Range: pistol fired 4 shots, 1 reloads begun, 1 ended, 4 hits"), std::string::npos) << log;
}

}  // namespace
