// The built game under --autoplay, as CI runs it: from the start menu the bot starts a game, reaches
// the checkpoints of stage 1 and the dragon, and stage 2 opens with a longer sword. Fixed seed and
// step, a fresh data folder (so the tutorial shows and is closed), and the same log every run. Also
// the start menu's golden frame.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/golden_frame.h"

namespace {

namespace fs = std::filesystem;

std::string RunBot(const fs::path& dir) {
  const std::string command = "THREEFOLD_DATA_DIR='" + dir.string() + "' '" + std::string(THREEFOLD_EXE) +
                              "' --headless --autoplay --frames 600 --seed 1 --fixed-dt 0.05 >'" +
                              (dir / "log.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(dir / "log.txt");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SwordAutoplay, TheBotClearsStageOneFromTheStartMenu) {
  const fs::path dir = fs::temp_directory_path() / ("threefold-sword-bot-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string log = RunBot(dir);
  size_t at = 0;
  for (const char* line : {"Bot: press Start", "Bot: press TutorialClose", "Bot: checkpoint 1 in stage 1",
                           "Stage 1 cleared", "Bot: stage 2 with sword length 2"}) {
    const size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing in order: " << line << "\n" << log;
    at = found;
  }
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
  // The same seed and step play the same game.
  fs::remove_all(dir);
  fs::create_directories(dir);
  EXPECT_EQ(RunBot(dir), log);
  fs::remove_all(dir);
}

// The start menu's first settled frame matches its golden picture.
TEST(SwordAutoplay, TheStartMenuMatchesItsGolden) {
  const fs::path dir = fs::temp_directory_path() / ("threefold-sword-menu-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path shot = dir / "menu.png";
  const std::string command = "THREEFOLD_DATA_DIR='" + dir.string() + "' '" + std::string(THREEFOLD_EXE) +
                              "' --headless --frames 30 --seed 1 --fixed-dt 0.05 --screenshot '" + shot.string() +
                              "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto picture = sandboxtest::LoadPNGFile(shot);
  ASSERT_NE(picture, nullptr);
  sandboxtest::ExpectCloseToGolden(*picture, fs::path(THREEFOLD_GOLDEN_DIR) / "sword_menu.png");
  fs::remove_all(dir);
}

}  // namespace
