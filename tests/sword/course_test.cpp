// The course as the bot plays it: every section of the stage table is climbed with the sword of
// its own stage and with every longer one (each stage replays the sections before it), and not
// with the sword of the stage before. The bot drives the keys; the test only puts the player at
// the section's start with the sword length under test.
#include <gtest/gtest.h>

#include <algorithm>

#include "sword/stage_table.h"
#include "sword_fixture.h"

namespace {

struct Case {
  int section;
  int length;
  bool climbed;
};

class Course : public swordtest::SwordScene, public ::testing::WithParamInterface<Case> {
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
    const float end = End(k);
    float best = -1e9f;
    RunUntil(
        [&] {
          best = std::max(best, PlayerX());
          return best > end;
        },
        seconds, 0.05);
    return best;
  }
  static float End(int k) { return game::StageMgr::kSectionLength * static_cast<float>(k + 1) + 1; }
};

TEST_P(Course, BotClimbsTheSectionOnlyWithALongEnoughSword) {
  const Case c = GetParam();
  ASSERT_LT(c.section, static_cast<int>(game::StageTable::Load().sections.size()));
  if (c.climbed)
    EXPECT_GT(Reach(c.section, c.length, 90), End(c.section));
  else
    EXPECT_LT(Reach(c.section, c.length, 90), End(c.section));
}

// Every section with its own stage's sword and every longer one (each stage replays the sections
// before it), and every section after the first with the sword of the stage before.
std::vector<Case> Cases() {
  std::vector<Case> out;
  for (int k = 0; k < 5; ++k) {
    for (int length = k + 1; length <= 5; ++length) out.push_back({k, length, true});
    if (k > 0) out.push_back({k, k, false});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Stages, Course, ::testing::ValuesIn(Cases()), [](const auto& info) {
  return "Section" + std::to_string(info.param.section) + "Length" + std::to_string(info.param.length);
});

}  // namespace
