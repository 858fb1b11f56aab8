// The crowd, rescue and stage levels in the built game, headless, each with its bot, up to a
// checkpoint that keeps the run short: the level starts with its count, the bot fights (and walks,
// and holds fire for the people), zombies fall and, in the rescue, a person gets through.
#include <ostream>
#include <string>
#include <vector>

#include "game_run.h"

namespace {

struct LevelRun {
  const char* scene;
  int frames;
  std::vector<const char*> steps;  // log lines, in order
};

void PrintTo(const LevelRun& run, std::ostream* os) { *os << run.scene << ", " << run.frames << " frames"; }

std::string RunLevel(const LevelRun& run) {
  return RunBuiltGame(run.scene, std::string("--headless --autoplay --seed 1 --fixed-dt 0.1 --scene ") + run.scene +
                                     " --frames " + std::to_string(run.frames));
}

class CrowdLevelsAutoplay : public ::testing::TestWithParam<LevelRun> {};

TEST_P(CrowdLevelsAutoplay, TheBotPlaysTheLevel) {
  const LevelRun& run = GetParam();
  const std::string log = RunLevel(run);
  size_t at = 0;
  for (const char* step : run.steps) {
    const size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, in order: " << step << "\n" << log.substr(0, 6000);
    at = found;
  }
  EXPECT_EQ(log.find("[error]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Levels, CrowdLevelsAutoplay,
                         ::testing::Values(LevelRun{"Crowd",
                                                    85,
                                                    {"ZombiesCrowd: 16 zombies in the crowd", "Wave bot: walk on",
                                                     "spawned", "Wave bot: stop", "Level tally: 1 down, 15 left"}},
                                           LevelRun{"Rescue",
                                                    180,
                                                    {"GameSavingPeople: 13 zombies and people", "person spawned",
                                                     "Fight bot: holding fire, a person is in the way", "Person saved",
                                                     "GameSavingPeople: saved 1", "Level tally: "}},
                                           LevelRun{"ZombieStage",
                                                    120,
                                                    {"ZombiesCrowd: 14 zombies in the crowd", "spawned",
                                                     "Level tally: 1 down, 13 left"}}),
                         [](const ::testing::TestParamInfo<LevelRun>& info) { return std::string(info.param.scene); });

}  // namespace
