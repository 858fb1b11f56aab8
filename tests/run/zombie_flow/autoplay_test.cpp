// The built game under --autoplay from the zombie mode's entry: the bot answers the consent, waits
// out the loading screen, opens the corridor run and enters the house, where the house bot uses
// the first door, clears the room and walks back out into the corridor — and the scene loads read
// that path from the log. The rest of the bot's run (the whole first corridor, the lives it loses,
// the weapon it buys, the result screen) takes minutes of play: the store, the lives and the result
// screen have their in-process tests. A second start skips the consent screen. Started in the zombie
// main menu, the bot reads the help and goes straight to the other modes: the first one (the wave
// walk) is paused and resumed once and played by its own bot back to the menu with its result.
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
  std::string Run(int frames, const std::string& scene = "SceneLoading") {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy THREEFOLD_DATA_DIR='" + dir_.string() +
                                "' '" + THREEFOLD_EXE + "' --headless --scene " + scene + " --autoplay --seed 1 " +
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

TEST_F(ZombieAutoplay, TheBotWalksFromTheEntryIntoTheHouseAndClearsTheFirstRoom) {
  const std::string out = Run(450);
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_TRUE(InOrder(out, {"Scene loaded: SceneLoading",
                            "Scene loaded: GDPR",
                            "GDPR: consent given",
                            "Scene loaded: AdmosaDemo",
                            "Ads: initialize(threefold-demo, 4, consent true)",
                            "BannerAdmosa.Request:0",
                            "Scene loaded: SceneMainMenu",
                            "MenuBot: press \"Canvas/ModesScreen/Corridors\"",
                            "MenuBot: press \"Canvas/ModesScreen/Play\"",
                            "Scene loaded: RunStart",
                            "MenuBot: press \"Start\"",
                            "Scene loaded: House",
                            "Scene loaded: Corridor1",
                            "MenuBot: in the house (Corridor1); the house bot plays",
                            "House bot: use Door1 in Corridor1",
                            "Scene loaded: Room1_1",
                            "House bot: Room1_1 is clear",
                            "House bot: use Exit in Room1_1",
                            "Scene loaded: Corridor1",
                            "MenuBot: the house bot cleared Room1_1 and walked back to Corridor1"}))
      << out;
  // The start button leads into the house, not to the placeholder level.
  EXPECT_EQ(out.find("Scene loaded: RunLevel"), std::string::npos) << out;

  const std::string again = Run(60);
  EXPECT_NE(again.find("MenuBot: the consent was answered before"), std::string::npos) << again;
  EXPECT_EQ(again.find("Scene loaded: GDPR"), std::string::npos) << again;
}

TEST_F(ZombieAutoplay, FromTheMainMenuTheBotPlaysTheWaveWalkBackToTheResultScreen) {
  // The bot reads the help first; the wave walk's own bot is back at the result screen by frame ~405.
  const std::string out = Run(440, "SceneMainMenu");
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_TRUE(InOrder(
      out, {"Scene loaded: SceneMainMenu", "MenuBot: starts in the zombie main menu",
            "MenuBot: reads the picture book, page 4 / 4", "MenuBot: looks at the settings",
            "MenuBot: press \"Canvas/MainScreen/Modes\"", "MenuBot: press \"Canvas/ModesScreen/Waves\"",
            "MenuBot: press \"Canvas/ModesScreen/Play\"", "Scene loaded: Waves", "MenuBot: plays Waves in Waves",
            "Wave bot: walk on", "Scene loaded: SceneMainMenu", "MenuBot: mode Waves done",
            "MenuBot: the result screen reads: 波次：3", "MenuBot: press \"Canvas/ResultScreen/CloseResult\""}))
      << out;
}

}  // namespace
