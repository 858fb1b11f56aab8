// ManagerZombies: the stage limit, weighted kind draws, periodic spawning on real time, the
// hand-over of an exhausted spawner's slots, broken-leg slots, the scene counters and the guards
// against level data that could not work.
#include <gtest/gtest.h>

#include "encounters/spawner_fixture.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

using encounterstest::SpawnerTest;
using game::ManagerZombies;

TEST_F(SpawnerTest, StartClampsTheLimitAndCountsTheScene) {
  ManagerZombies* a = Spawner(nullptr, 3, 7);
  ManagerZombies* b = Spawner(nullptr, 4, 2);
  a->quantity = b->quantity = 0;
  eng.Frame(0.02);
  EXPECT_EQ(a->limitOnStage, 3);
  EXPECT_EQ(b->limitOnStage, 2);
  EXPECT_EQ(ManagerZombies::aliveSceneTotal, 7);
  EXPECT_EQ(ManagerZombies::kills, 0);
}

TEST_F(SpawnerTest, WeightedDrawsKeepOrLowerTheWeights) {
  ManagerZombies* m = Spawner(nullptr, 400, 400, 0);
  m->zombies = {Kind("first", 3), Kind("second", 1)};
  m->quantity = 0;
  eng.Frame(0.02);
  m->CreateEntity(400);
  eng.Frame(0.02);
  const int first = Count("first"), second = Count("second");
  EXPECT_EQ(first + second, 400);
  EXPECT_GT(first, 260);  // about three of four
  EXPECT_LT(first, 340);

  // Without random entities, total 4 makes every step floor(4 / 4 × 100) / 100 = 1. The steps
  // are taken at wake-up, as a scene's spawners wake once the scene is built.
  engine::GameObject* holder = engine::GameObject::Create("Waking");
  holder->SetActive(false);
  ManagerZombies* d = Spawner(holder, 4, 4, 0);
  d->zombies = {Kind("a", 3), Kind("b", 1)};
  d->randomEntity = false;
  d->quantity = 0;
  holder->SetActive(true);
  eng.Frame(0.02);
  ASSERT_FLOAT_EQ(d->zombies[0].sizeLowerPriority, 1);
  ASSERT_FLOAT_EQ(d->zombies[1].sizeLowerPriority, 1);
  d->CreateEntity(4);
  EXPECT_FLOAT_EQ(d->zombies[0].priority + d->zombies[1].priority, 0);  // 4 picks, never below 0
  EXPECT_EQ(d->total, 0);
}

TEST_F(SpawnerTest, SpawnsOnRealTimeAndNotWhilePaused) {
  ManagerZombies* m = Spawner(nullptr, 3, 3, 1);
  m->timeStart = 0.5f;
  engine::Time::SetTimeScale(0.5f);
  // The timer starts at the period: the first zombie comes timeStart real seconds after the start.
  for (int i = 0; i < 7; ++i) eng.Frame(0.0625);
  EXPECT_EQ(Count(), 0);
  eng.Frame(0.0625);
  EXPECT_EQ(Count(), 1);
  for (int i = 0; i < 15; ++i) eng.Frame(0.0625);
  EXPECT_EQ(Count(), 1);
  eng.Frame(0.0625);
  EXPECT_EQ(Count(), 2);
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 60; ++i) eng.Frame(0.0625);
  EXPECT_EQ(Count(), 2);
  engine::Time::SetTimeScale(1);
}

TEST_F(SpawnerTest, AnExhaustedSpawnerHandsItsSlotsToSiblings) {
  struct Case {
    const char* name;
    int limit, siblingLimitAfter;
  };
  for (const Case& c : {Case{"limit 4 over two siblings", 4, 4}, Case{"limit 1 shares nothing", 1, 2}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* holder = engine::GameObject::Create("Spawners");
    ManagerZombies* a = Spawner(holder, 5, c.limit);
    ManagerZombies* b = Spawner(holder, 10, 2);
    ManagerZombies* done = Spawner(holder, 0, 2);
    a->quantity = b->quantity = done->quantity = 0;
    eng.Frame(0.02);
    while (a->total > 0) {
      a->CreateEntity(a->limitOnStage);
      if (a->total > 0) a->RemoveAliveZombie(nullptr);
    }
    EXPECT_EQ(a->limitOnStage, 0);
    EXPECT_EQ(b->limitOnStage, c.siblingLimitAfter);
    EXPECT_EQ(done->limitOnStage, 0);  // nothing left to spawn: no share
    engine::Destroy(holder);
    eng.Frame(0.02);
  }
}

TEST_F(SpawnerTest, TheLastDeathPullsTheTimerBackAndCountsTheKill) {
  ManagerZombies* m = Spawner(nullptr, 5, 5, 2);
  m->quantity = 0;
  eng.Frame(0.02);
  m->CreateEntity(1);
  eng.Frame(0.02);
  std::vector<game::ZombieInHome*> zs = engine::FindObjectsOfType<game::ZombieInHome>();
  ASSERT_EQ(zs.size(), 1u);
  m->set_timer(1.9f);
  zs[0]->isDead = true;
  m->OnZombieDeath(zs[0]);
  m->OnZombieDestroy(zs[0]);  // a dead zombie was counted at its death
  EXPECT_FLOAT_EQ(m->timer(), 0.8f);
  EXPECT_EQ(ManagerZombies::kills, 1);
  EXPECT_EQ(ManagerZombies::aliveSceneTotal, 4);
  EXPECT_EQ(m->numAttack, 0);
}

TEST_F(SpawnerTest, FromTheFifthCrippledZombieEachFreesASlotUntilItDies) {
  ManagerZombies* m = Spawner(nullptr, 10, 6, 2);
  m->quantity = 0;
  eng.Frame(0.02);
  m->CreateEntity(5);
  eng.Frame(0.02);
  std::vector<game::ZombieInHome*> zs = engine::FindObjectsOfType<game::ZombieInHome>();
  ASSERT_EQ(zs.size(), 5u);
  for (int i = 0; i < 4; ++i) m->OnSwitchStandBreakLeg(zs[static_cast<size_t>(i)]);
  EXPECT_EQ(m->limitOnStage, 6);
  m->OnSwitchStandBreakLeg(zs[4]);
  EXPECT_EQ(m->limitOnStage, 7);
  m->OnZombieDeath(zs[0]);  // not in the list
  EXPECT_EQ(m->limitOnStage, 7);
  m->OnZombieDeath(zs[4]);
  EXPECT_EQ(m->limitOnStage, 6);
}

TEST_F(SpawnerTest, DataThatCannotWorkLogsAndEndsCleanly) {
  engine::LogCapture log;
  ManagerZombies* noPoints = Spawner(nullptr, 6, 3, 0);
  noPoints->positions.clear();
  ManagerZombies* none = Spawner(nullptr, 0, 3, 0);  // total 0: weight steps stay finite
  eng.Frame(0.02);
  eng.Frame(0.02);
  EXPECT_TRUE(log.Contains("no spawn points"));
  EXPECT_EQ(noPoints->total, 0);
  EXPECT_EQ(ManagerZombies::aliveSceneTotal, 0);
  EXPECT_FLOAT_EQ(none->zombies[0].sizeLowerPriority, 0);
  EXPECT_EQ(Count(), 0);
}
