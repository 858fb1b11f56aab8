// The wave walk in the built game, headless, with its bot, up to a checkpoint that keeps the run
// short: the first wall crossed releases its wave, the bot fights it and walks on over the second.
#include <string>

#include "game_run.h"

namespace {

std::string RunWaves(const std::string& args) { return RunBuiltGame("waves", args); }

TEST(WavesAutoplay, TheBotFightsTheFirstWaveAndCrossesTheSecondWall) {
  const std::string log = RunWaves("--headless --scene Waves --autoplay --frames 330 --seed 1 --fixed-dt 0.0166667");
  const char* steps[] = {"ZombiesAreaWave: 3 walls", "Wave bot: walk on", "currentWall:1", "spawned",
                         "Wave bot: stop",           "currentWall:2"};
  size_t at = 0;
  for (const char* step : steps) {
    const size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, in order: " << step << "\n" << log.substr(0, 6000);
    at = found;
  }
  EXPECT_EQ(log.find("[error]"), std::string::npos);
}

}  // namespace
