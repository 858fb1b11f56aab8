// The built game under --autoplay: the bot plays a seeded duel to its end through the pointer, and
// the duel reports exactly one result (one result text, one report to the host); the table after
// the first moves matches its golden picture.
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

// Runs the game with `args` on a fresh data folder (so the intro dialog plays) and returns its
// exit status; `out` gets what it logged, `shot` the screenshot's path when one was asked for.
class CardRun : public ::testing::Test {
 protected:
  CardRun() : dir_(fs::temp_directory_path() / ("threefold-cards-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
  }
  ~CardRun() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  int Run(const std::string& args) {
    const std::string command = "THREEFOLD_DATA_DIR='" + dir_.string() + "' '" + THREEFOLD_EXE +
                                "' --headless --scene Game --autoplay " + args + " >'" +
                                (dir_ / "output.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(dir_ / "output.txt");
    out_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir_;
  std::string out_;
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST_F(CardRun, ASeededDuelEndsWithExactlyOneResult) {
  // Duel 1 of this seed ends near frame 2140; the next duel cannot end within the frames left.
  ASSERT_EQ(Run("--seed 16 --fixed-dt 0.1 --frames 2200"), 0) << out_;
  const std::string& out = out_;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_EQ(Count(out, "Bot: press \"DialogNext\""), 6) << "the intro dialog was answered";
  EXPECT_GT(Count(out, "Bot: duel 1 move "), 10);
  EXPECT_EQ(Count(out, "Bot: duel 1 result: "), 1);
  EXPECT_EQ(Count(out, "Bot: duel 2 result: "), 0);
  EXPECT_EQ(Count(out, "changeState3"), 1);
  EXPECT_EQ(Count(out, "游戏胜利") + Count(out, "游戏失败"), 1);
  EXPECT_EQ(Count(out, "Bot: duel 2 begins"), 1) << "the bot plays on after the result";
}

TEST_F(CardRun, TheTableAfterTheFirstMovesMatchesTheGolden) {
  const fs::path shot = dir_ / "table.png";
  ASSERT_EQ(Run("--seed 1 --fixed-dt 0.1 --frames 108 --screenshot '" + shot.string() + "'"), 0) << out_;
  auto picture = sandboxtest::LoadPNGFile(shot);
  ASSERT_NE(picture, nullptr);
  sandboxtest::ExpectCloseToGolden(*picture, fs::path(THREEFOLD_GOLDEN_DIR) / "cards_table.png");
}

}  // namespace
