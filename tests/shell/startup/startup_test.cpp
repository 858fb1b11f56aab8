// The built game started without --scene from a fresh data folder, with the desktop host standing
// in for each channel: the notice scene "health" comes first and hands over to "Main" (after 3 s
// on a Chinese store channel, at once on "overseas"), the load of "Main" is not covered by the
// loading overlay, and "overseas" starts in English even after the player chose Chinese.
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

struct Started {
  std::string log;
  fs::path dir;
};

Started Start(const std::string& channel, const std::string& tag, int frames, fs::path dir = {}) {
  if (dir.empty()) {
    dir = fs::temp_directory_path() / ("threefold-shell-start-" + tag + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  const std::string command = "THREEFOLD_CHANNEL='" + channel + "' THREEFOLD_DATA_DIR='" + dir.string() + "' '" +
                              std::string(THREEFOLD_EXE) + "' --headless --frames " + std::to_string(frames) +
                              " --seed 1 --fixed-dt 0.05 >'" + (dir / "log.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(dir / "log.txt");
  return {{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, dir};
}

size_t Find(const std::string& log, const std::string& line, size_t from = 0) { return log.find(line, from); }

TEST(ShellStartup, NoticeThenMainOnAStoreChannel) {
  Started r = Start("xiaomi", "xiaomi", 70);
  // The notice asks for its holder's name; the overlay logs every scene it sees.
  const size_t agency = Find(r.log, "getRuanZhu");
  ASSERT_NE(agency, std::string::npos) << r.log;
  const size_t next = Find(r.log, "Health: next scene Main", agency);
  const size_t main = Find(r.log, "LoadingShow: Main", agency);
  ASSERT_NE(main, std::string::npos) << "3 s of notice at 0.05 s a frame end before frame 70\n" << r.log;
  EXPECT_LT(agency, next);
  EXPECT_LT(next, main);
  EXPECT_EQ(Find(r.log, "[error]"), std::string::npos) << r.log;
  fs::remove_all(r.dir);
}

TEST(ShellStartup, OverseasSkipsTheNoticeAndStartsInEnglishEveryTime) {
  Started r = Start("overseas", "overseas", 5);
  const size_t next = Find(r.log, "Health: next scene Main");
  ASSERT_NE(next, std::string::npos) << r.log;
  EXPECT_EQ(Find(r.log, "getRuanZhu"), std::string::npos) << "no notice on this channel";
  EXPECT_NE(Find(r.log, "LoadingShow: Main", next), std::string::npos) << r.log;
  // The preferences file holds "en"; a store channel's start writes "zh" over it, and the next
  // overseas start is English again.
  auto prefs = [&] {
    std::ifstream in(r.dir / "prefs.dat", std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  EXPECT_NE(prefs().find("en"), std::string::npos);
  Start("xiaomi", "overseas", 70, r.dir);
  EXPECT_EQ(prefs().find("en"), std::string::npos) << "a store channel starts in Chinese";
  EXPECT_NE(prefs().find("zh"), std::string::npos);
  Start("overseas", "overseas", 5, r.dir);
  EXPECT_NE(prefs().find("en"), std::string::npos);
  fs::remove_all(r.dir);
}

}  // namespace
