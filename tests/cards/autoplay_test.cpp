// The built game under --autoplay: the bot plays a seeded duel to its end through the pointer, and
// the duel reports exactly one result (one result text, one report to the host).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(CardAutoplay, ASeededDuelEndsWithExactlyOneResult) {
  const fs::path dir = fs::temp_directory_path() / ("threefold-cards-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // A fresh data folder: the bot reads the intro dialog too. Duel 1 of this seed ends near frame
  // 2140; the next duel cannot end within the frames left.
  const std::string command = "THREEFOLD_DATA_DIR='" + dir.string() + "' '" + THREEFOLD_EXE +
                              "' --headless --scene Game --autoplay --seed 16 --fixed-dt 0.1 --frames 2200 >'" +
                              (dir / "output.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(dir / "output.txt");
  const std::string out{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::error_code ec;
  fs::remove_all(dir, ec);

  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_EQ(Count(out, "Bot: press \"DialogNext\""), 6) << "the intro dialog was answered";
  EXPECT_GT(Count(out, "Bot: duel 1 move "), 10);
  EXPECT_EQ(Count(out, "Bot: duel 1 result: "), 1);
  EXPECT_EQ(Count(out, "Bot: duel 2 result: "), 0);
  EXPECT_EQ(Count(out, "changeState3"), 1);
  EXPECT_EQ(Count(out, "游戏胜利") + Count(out, "游戏失败"), 1);
  EXPECT_EQ(Count(out, "Bot: duel 2 begins"), 1) << "the bot plays on after the result";
}

}  // namespace
