// The Fight under its bot, from the built game: zombies of several kinds come in from both sides,
// the bot shoots and reloads, zombies fall and corpses freeze, with no error on the way.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(FightAutoplay, ZombiesComeFallAndFreezeUnderTheBot) {
  const auto dir = std::filesystem::temp_directory_path() / ("fight-bot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string out = (dir / "log.txt").string();
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(THREEFOLD_EXE) +
                          "' --headless --scene Fight --autoplay --frames 660 --seed 1 --fixed-dt 0.0166667 >'" + out +
                          "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  const std::string log = text.str();
  for (const char* line :
       {"Fight: common comes in from the right", "Fight: runner comes in from the right",
        "Fight: heavy comes in from the left", "Fight bot: reload", "is down", "Fight: a corpse froze"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
  EXPECT_EQ(log.find("does not exist"), std::string::npos) << "every animator parameter is declared\n" << log;
  std::filesystem::remove_all(dir);
}

}  // namespace
