// The Range under its bot, from the built game: it walks, fires, reloads, switches and kicks, and
// the targets take hits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(RangeAutoplay, TheBotWalksFiresReloadsSwitchesAndKicks) {
  const auto dir = std::filesystem::temp_directory_path() / ("range-bot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string out = (dir / "log.txt").string();
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(THREEFOLD_EXE) +
                          "' --headless --scene Range --autoplay --frames 420 --seed 1 --fixed-dt 0.0166667 >'" + out +
                          "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  const std::string log = text.str();
  for (const char* line :
       {"Range bot: walk right", "Range bot: walk left", "Range bot: fire pistol", "Range: pistol reload begins",
        "Range: pistol reload ends with 12 in the magazine", "Range: rack gives revolver", "Range bot: kick",
        "Range bot: switch weapons", "Player: weapon in hand smg", "Range: smg reload begins"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
  // Every pistol shot of the first phase landed on a board.
  EXPECT_NE(log.find("Range: pistol fired 4 shots, 1 reloads begun, 1 ended, 4 hits"), std::string::npos) << log;
  std::filesystem::remove_all(dir);
}

}  // namespace
