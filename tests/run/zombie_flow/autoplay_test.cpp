// The built game under --autoplay from the zombie mode's entry: the bot answers the consent, waits
// out the loading screen, saves up for a weapon over a few corridors, buys it and takes it as its
// main weapon, loses its lives, reads the result screen and closes it — and the scene loads read
// that path from the log. A second start skips the consent screen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ZombieAutoplay : public ::testing::Test {
 protected:
  ZombieAutoplay() : dir_(fs::temp_directory_path() / ("threefold-zombies-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
  }
  ~ZombieAutoplay() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Frames of 0.1 s keep the run short; the bot's waits are in game seconds.
  std::string Run(int frames) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy THREEFOLD_DATA_DIR='" + dir_.string() +
                                "' '" + THREEFOLD_EXE + "' --headless --scene SceneLoading --autoplay --seed 1 " +
                                "--fixed-dt 0.1 --frames " + std::to_string(frames) + " >'" +
                                (dir_ / "output.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(dir_ / "output.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path dir_;
};

// True when the lines appear in this order.
bool InOrder(const std::string& text, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& line : lines) {
    at = text.find(line, at);
    if (at == std::string::npos) {
      ADD_FAILURE() << "missing after the earlier steps: " << line;
      return false;
    }
    at += line.size();
  }
  return true;
}

TEST_F(ZombieAutoplay, TheBotWalksTheModeFromTheEntryToTheResultScreen) {
  const std::string out = Run(800);
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_TRUE(InOrder(
      out, {"Scene loaded: SceneLoading", "Scene loaded: GDPR", "GDPR: consent given", "Scene loaded: AdmosaDemo",
            "Ads: initialize(threefold-demo, 3, consent true)", "Scene loaded: SceneMainMenu",
            "MenuBot: press \"Corridors\"", "Scene loaded: RunStart", "MenuBot: cleared a corridor",
            "MenuBot: has 160, the shotgun costs 150", "Store: main weapon shotgun",
            "MenuBot: bought the shotgun and set it as main", "MenuBot: lost a life", "Scene loaded: SceneMainMenu",
            "MenuBot: the run is over; the result screen reads: Очки: ", "MenuBot: back at the zombie main menu"}))
      << out;

  const std::string again = Run(60);
  EXPECT_NE(again.find("MenuBot: the consent was answered before"), std::string::npos) << again;
  EXPECT_EQ(again.find("Scene loaded: GDPR"), std::string::npos) << again;
}

}  // namespace
