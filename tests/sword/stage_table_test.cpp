// The stage table is outside data: bad texts and bad entries fall back or are skipped, never crash.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "sword/stage_table.h"

namespace {

using game::StageTable;

TEST(StageTable, TheShippedCourseHasFiveSectionsWithAnEndingEach) {
  const StageTable t = StageTable::Load();
  // The course test's cases are written for sections 0 to 4 and lengths 1 to 5, so a change of
  // this count concerns them too.
  ASSERT_EQ(t.sections.size(), 5u);
  EXPECT_EQ(t.endings.size(), 5u);
  EXPECT_FALSE(t.sections[0].checkpoints.empty());
}

TEST(StageTable, UnusableTextsGiveOneFlatSection) {
  // In turn: empty, not JSON, a list at the top, sections that are no list, a section without
  // blocks, and sections that are no objects.
  for (const char* text : {"", "not json", "[]", "{\"sections\": 3}", "{\"sections\": [{\"blocks\": []}]}",
                           "{\"sections\": [1, \"x\", null]}"}) {
    SCOPED_TRACE(text);
    // A new capture for each text, so every one of them has to log something itself.
    engine::LogCapture log;
    const StageTable t = StageTable::Parse(text);
    ASSERT_EQ(t.sections.size(), 1u);
    EXPECT_EQ(t.sections[0].blocks.size(), 1u);
    EXPECT_GT(log.lines().size(), 0u);
  }
}

TEST(StageTable, BadEntriesAreSkippedAndGoodOnesKept) {
  engine::LogCapture log;
  const StageTable t = StageTable::Parse(R"({
    "sections": [{
      "blocks": [{"x": 0, "y": -3, "w": 30, "h": 3}, {"x": "a"}, {"x": 1, "w": -2}, {"x": 1e30}, 7,
                 {"x": 2, "y": 0, "w": 1, "h": 1}],
      "pendulums": [{"x": 5, "y": 6, "length": 3}, {"x": 5, "swing": 500}],
      "checkpoints": [{"x": 3, "y": 1}, {"y": "high"}]
    }],
    "endings": [{"dialog": "hi", "eye": 2}, {"dialog": 5}, {"dialog": "x", "eye": -1}, {"dialog": "y"}]
  })");
  ASSERT_EQ(t.sections.size(), 1u);
  // The first and last blocks remain; the four between them are dropped.
  EXPECT_EQ(t.sections[0].blocks.size(), 2u);
  EXPECT_EQ(t.sections[0].pendulums.size(), 1u);
  EXPECT_EQ(t.sections[0].checkpoints.size(), 1u);
  ASSERT_EQ(t.endings.size(), 2u);
  EXPECT_EQ(t.endings[0].eye, 2);
  // No entry in the text gives an eye of 1, so this is the default.
  EXPECT_EQ(t.endings[1].eye, 1);
  // Eight entries are dropped: four blocks, a pendulum, a checkpoint and two endings.
  EXPECT_GE(log.Count("skipped"), 7);
}

}  // namespace
