// The course as the bot plays it: every section of the stage table is climbed with the sword of
// its own stage, and not with the sword of the stage before. The bot drives the keys; the test
// only puts the player at the section's start with the sword length under test.
#include <gtest/gtest.h>

#include <cstdio>

#include "sword/sword_bot.h"
#include "sword_fixture.h"

namespace {

class Course : public swordtest::SwordScene {
 protected:
  Course() : SwordScene(false, true) {}

  // The farthest x the bot reaches in `seconds` from the start of section `k` with a sword of
  // `length`, stopping once it is past the section's end.
  float Reach(int k, int length, double seconds) {
    game::DataMgr::GameStage = k + 1;
    game::DataMgr::tutorial = 0;
    Load();
    mgr()->Game_Play();
    RunUntil([&] { return pc()->useControl(); }, 2);
    sword()->length = length;
    sword()->Reset(false);
    actor()->Init({game::StageMgr::kSectionLength * static_cast<float>(k) + 1.0f, 1.0f, 0});
    const float end = game::StageMgr::kSectionLength * static_cast<float>(k + 1) + 1;
    float best = -1e9f;
    int n = 0;
    RunUntil(
        [&] {
          best = std::max(best, PlayerX());
          if (std::getenv("TRACE") && n++ % 5 == 0)
            std::printf("t %.2f x %.2f y %.2f a %.0f grounded %d hit %d\n", n * 0.05, PlayerX(),
                        actor()->transform()->position().y, sword()->transform()->eulerZ(), actor()->isGrounded,
                        sword()->isHit);
          return best > end;
        },
        seconds, 0.05);
    return best;
  }
};

TEST_F(Course, Tune) {
  const int k = std::getenv("K") ? std::atoi(std::getenv("K")) : 0;
  const int len = std::getenv("LEN") ? std::atoi(std::getenv("LEN")) : 1;
  std::printf("section %d length %d reach %.2f\n", k, len, Reach(k, len, 90));
}

}  // namespace
