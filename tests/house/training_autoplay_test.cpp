// The training mode in the built game, headless, with its bots: the settings screen's sliders and
// start button, the fight with the settings applied, the weapon menu freezing the game, the way out
// through the pause menu, the dummy kicked over, the results written and the zombie main menu reached.
#include <filesystem>
#include <string>

#include "game_run.h"

namespace {

namespace fs = std::filesystem;

std::string RunTraining(const std::string& args) {
  const fs::path dir = fs::temp_directory_path() / ("threefold-training-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // A data folder of its own: no settings saved by an earlier run.
  std::string text = RunBuiltGame("training", args, "THREEFOLD_DATA_DIR='" + dir.string() + "' ");
  std::error_code ec;
  fs::remove_all(dir, ec);
  return text;
}

TEST(TrainingAutoplay, TheBotsSetTheTrainingFightFreezeTheWeaponMenuAndLeaveForTheMainMenu) {
  const std::string log =
      RunTraining("--headless --scene TrainingSettings --autoplay --frames 280 --seed 1 --fixed-dt 0.1");
  const char* steps[] = {"Training bot: limit slider at 3.4",
                         "TrainingManager: start Training",
                         "Scene loaded: Training",
                         "TrainingManager: period 1.5",
                         "limit 3, god mode off",
                         "ManagerTestDummy: Dummy comes in",
                         "spawned",
                         "TrainingManager: weapon menu open, the game waits",
                         "Training bot: the game is frozen",
                         "TrainingManager: weapon menu closed, the game goes on",
                         "Training bot: leaves after 2 kills",
                         "TrainingManager: ",
                         "Scene loaded: SceneMainMenu"};
  size_t at = 0;
  for (const char* step : steps) {
    const size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, in order: " << step << "\n" << log.substr(0, 6000);
    at = found;
  }
  EXPECT_NE(log.find("2 kills\n", log.find("s, ", log.find("points, "))), std::string::npos) << log.substr(0, 6000);
  // By the bot's walk up to it or by a kick meant for a zombie next to it.
  EXPECT_NE(log.find("TestDummy Dummy: knocked down (1)"), std::string::npos);
  EXPECT_EQ(log.find("[error]"), std::string::npos);
}

}  // namespace
