// The Fight under its bot, from the built game: zombies of several kinds come in from both sides,
// the bot shoots and reloads, zombies fall and corpses freeze, with no error on the way.
#include <string>

#include "game_run.h"

namespace {

TEST(FightAutoplay, ZombiesComeFallAndFreezeUnderTheBot) {
  const std::string log =
      RunBuiltGame("fight-bot", "--headless --scene Fight --autoplay --frames 660 --seed 1 --fixed-dt 0.0166667",
                   "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ");
  for (const char* line :
       {"Fight: common comes in from the right", "Fight: runner comes in from the right",
        "Fight: heavy comes in from the left", "Fight bot: reload", "is down", "Fight: a corpse froze"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
  EXPECT_EQ(log.find("does not exist"), std::string::npos) << "every animator parameter is declared\n" << log;
}

}  // namespace
