// The barricade level in the built game, headless, with its bot and a player who has coins at the
// cash desk: it buys and lays a mine through the use button, zombies strike the wall, the bot
// repairs it from the panel and the mine goes off. Kept short; the whole level is longer.
#include <string>

#include "game_run.h"

#include "platform/core/engine.h"
#include "save/player_prefs_file.h"

namespace {

std::string RunBarricade(const std::string& args) { return RunBuiltGame("barricade", args); }

TEST(BarricadeAutoplay, TheBotLaysAMineAndRepairsTheWallAtTheCashDesk) {
  {
    // The game's own save in this test's data folder (THREEFOLD_DATA_DIR): 300 coins at the desk.
    engine::Engine eng;
    game::PlayerPrefsFile::SetInt("corridorsStore.money", 300);
    ASSERT_TRUE(game::PlayerPrefsFile::Save());
  }
  const std::string log = RunBarricade("--headless --scene Barricade --autoplay --frames 290 --seed 1 --fixed-dt 0.1");
  const char* steps[] = {"Barricade bot: tap \"BarricadeCanvas/Mine small\"",
                         "MinefiledScreen: bought mine small, 1 owned",
                         "MinefiledScreen: mine small chosen",
                         "Barricade bot: lay a mine",
                         "MineLayer: mine small laid",
                         "Barricade bot: the wall is at",
                         "RepairBarricade: the barricade is repaired to"};
  size_t at = 0;
  for (const char* step : steps) {
    const size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, in order: " << step << "\n" << log.substr(0, 8000);
    at = found;
  }
  EXPECT_NE(log.find(": exploded, "), std::string::npos) << "the mine went off";
  EXPECT_EQ(log.find("[error]"), std::string::npos);
}

}  // namespace
