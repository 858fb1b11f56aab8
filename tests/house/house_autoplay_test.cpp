// The house bot in the built game, headless: from the first corridor through the first door,
// the room fought clear, back out at the door it went in by, and on to the next door, which
// the first one no longer offers (it is locked and shows its mark).
#include <string>

#include "game_run.h"

namespace {

std::string RunGame(const std::string& args) { return RunBuiltGame("house", args); }

TEST(HouseAutoplay, TheBotClearsTheFirstRoomAndGoesOnToTheNextDoor) {
  const std::string log =
      RunGame("--headless --scene Corridor1 --autoplay --frames 1200 --seed 1 --fixed-dt 0.0166667");
  const char* steps[] = {
      "Door: Door1 opens to Room1_1",      "Door: the player comes in at Exit", ": common spawned",
      "House bot: Room1_1 is clear",       "Door: Exit opens to Corridor1",     "Door: the player comes in at Door1",
      "House bot: use Door2 in Corridor1",
  };
  size_t at = 0;
  for (const char* step : steps) {
    const size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, in order: " << step << "\n" << log.substr(0, 4000);
    at = found;
  }
  EXPECT_EQ(log.find("[error]"), std::string::npos);
  EXPECT_EQ(log.find("Door1 opens", at), std::string::npos);  // locked once used
}

}  // namespace
