// The timed-action scheduler (a queue whose head runs, parallel actions, replacement by name, a
// full queue) and the spawner entry's weight drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "zombies/ai_simple.h"
#include "zombies/zombie_records.h"

namespace {

class AISimpleTest : public ::testing::Test {
 protected:
  AISimpleTest() { ai = engine::GameObject::Create("Brain")->AddComponent<game::AISimple>(); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) eng.Frame(0.1);
  }
  engine::Engine eng;
  game::AISimple* ai;
  std::vector<std::string> ran;
};

TEST_F(AISimpleTest, OnlyTheHeadOfTheQueueRunsAndFinishedActionsMoveUp) {
  // time -1: the action is done once its repeats are used.
  ai->AddAction(
      "first", [&](game::AIAction&) { ran.push_back("first"); }, 0, -1, 2);
  ai->AddAction(
      "second", [&](game::AIAction&) { ran.push_back("second"); }, 0, -1, 1);
  // A timed action runs every frame while its time lasts (0.25 s at 0.1 s frames: twice).
  ai->addActions[0] = std::make_shared<game::AIAction>(
      "side", [&](game::AIAction&) { ran.push_back("side"); }, 0, 0.25f, 0);
  Step(6);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "side", "first", "side", "second"}));
  EXPECT_EQ(ai->actions[0], nullptr) << "both finished and left the queue";
  EXPECT_EQ(ai->addActions[0], nullptr);
}

TEST_F(AISimpleTest, AnActionOfTheSameNameIsReplacedAndAFullQueueDropsNewOnes) {
  for (int i = 0; i < 20; ++i) ai->AddAction("a" + std::to_string(i), nullptr, 10);
  ai->AddAction("a3", nullptr, 1);
  EXPECT_FLOAT_EQ(ai->actions[3]->timeStart, 1);
  ai->AddAction("new", nullptr);
  for (const auto& slot : ai->actions) EXPECT_NE(slot->name, "new");
  ai->SetActiveAction("a0", false);
  EXPECT_FALSE(ai->actions[0]->isActive);
  EXPECT_EQ(ai->actions[0]->ai.Get(), ai);
}

TEST(ZombieWithCharacter, EachSpawnLowersTheWeightByTheSharePerZombieOnStage) {
  std::vector<game::ZombieWithCharacter> entries(3);
  entries[0].priority = 1;
  entries[1].priority = 2;
  entries[2].priority = 0.5f;
  entries[0].SetLowerPriority(entries, 3);
  EXPECT_FLOAT_EQ(entries[0].sizeLowerPriority, 1.16f);  // floor(3.5 / 3 * 100) / 100
  entries[0].LowerPriority();
  EXPECT_FLOAT_EQ(entries[0].priority, 0);
  entries[1].SetLowerPriority(entries, 0);
  EXPECT_FLOAT_EQ(entries[1].sizeLowerPriority, 0) << "no zombies on stage: nothing to divide by";
}

}  // namespace
