// The built game run as a player or CI runs it: headless Sandbox frames end in a screenshot that
// matches the golden picture; bad command lines exit with status 2 and write nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "content/golden_frame.h"

namespace {

namespace fs = std::filesystem;

class Executable : public ::testing::Test {
 protected:
  Executable() : dir_(fs::temp_directory_path() / ("threefold-exe-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
  }
  ~Executable() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs the game with `args` (fixed words, no quoting needed) and returns its exit status.
  int Run(const std::string& args) {
    const std::string command =
        "'" + std::string(THREEFOLD_EXE) + "' " + args + " >'" + (dir_ / "output.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Output() const {
    std::ifstream in(dir_ / "output.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

TEST_F(Executable, HeadlessSandboxScreenshotMatchesTheGolden) {
  const fs::path shot = dir_ / "sandbox.png";
  ASSERT_EQ(Run("--headless --scene Sandbox --frames 180 --seed 1 --screenshot '" + shot.string() + "'"), 0);
  auto picture = sandboxtest::LoadPNGFile(shot);
  ASSERT_NE(picture, nullptr) << "no screenshot at " << shot;
  sandboxtest::ExpectCloseToGolden(*picture, fs::path(THREEFOLD_GOLDEN_DIR) / "sandbox.png");
}

// Every scene a player can reach opens, runs a few frames without an error line and draws
// something (more than one colour on the screen). The start scene fades in from black first.
TEST_F(Executable, EverySceneRunsHeadlessAndDrawsItsFrame) {
  const struct {
    const char* scene;
    int frames;
  } scenes[] = {{"Main", 40},    {"Demos", 5},    {"Sandbox", 5}, {"UiGallery", 5}, {"AnimDemo", 5},
                {"RunStart", 5}, {"RunLevel", 5}, {"RunMenu", 5}, {"RenderTest", 5}, {"Game", 5}};
  for (const auto& [scene, frames] : scenes) {
    SCOPED_TRACE(scene);
    const fs::path shot = dir_ / (std::string(scene) + ".png");
    ASSERT_EQ(Run(std::string("--headless --scene ") + scene + " --frames " + std::to_string(frames) +
                  " --screenshot '" + shot.string() + "'"),
              0)
        << Output();
    EXPECT_EQ(Output().find("[error]"), std::string::npos) << Output();
    auto picture = sandboxtest::LoadPNGFile(shot);
    ASSERT_NE(picture, nullptr);
    std::set<uint32_t> colours;
    for (int y = 0; y < picture->height(); y += 8)
      for (int x = 0; x < picture->width(); x += 8) {
        engine::Color32 c = picture->GetPixel32(x, y);
        colours.insert(c.r << 16 | c.g << 8 | c.b);
      }
    EXPECT_GT(colours.size(), 1u) << "a blank frame";
  }
}

TEST_F(Executable, BadCommandLinesExitWithStatusTwoAndWriteNothing) {
  const fs::path shot = dir_ / "never.png";
  for (const char* args :
       {"--headless --scene NoSuchScene --frames 1", "--headless --frames 1 --bogus", "--headless --frames none"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Run(std::string(args) + " --screenshot '" + shot.string() + "'"), 2);
    EXPECT_FALSE(fs::exists(shot));
  }
  EXPECT_EQ(Run("--help"), 0);
}

}  // namespace
