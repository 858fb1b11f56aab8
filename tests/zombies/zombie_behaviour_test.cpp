// The brain's decision table, the two bodies kept apart on either side, the strike and the feast,
// the kick over zombies and corpses.
#include <cmath>

#include "zombie_fixture.h"
#include "zombies/zombie_behaviour.h"

using namespace zombietest;

namespace {

// Asks the animator's state for each name in turn, since IsName gives yes or no for one name. A
// state outside the list reads "?", so add its name here before comparing against it.
std::string StateOf(game::ZombieInHome* z) {
  const engine::AnimatorStateInfo s = z->CurrentState();
  for (const char* name : {"Удар", "УдарРазбег", "ИдтиБыстро", "Идти", "Бег", "Жрать", "ПолучитьУдар",
                           "ПолучитьУдарСтоять", "ПолучитьУдарПрисесть", "Стоять"})
    if (s.IsName(name)) return name;
  return "?";
}

TEST_F(ZombieTest, FastWalkNearThePlayerStrikesOnTheRunThenStrikes) {
  game::ZombieInHome* z = Spawn(2.4f, 0);
  Step();
  z->animator.Get()->Play("ИдтиБыстро", 0, 0.0f);
  Step();
  EXPECT_EQ(StateOf(z), "УдарРазбег");
  // 70 frames of 1/60 s are about 1.17 s, enough for the running strike to end and the next state
  // to begin.
  Step(70);  // past its 0.9 s
  EXPECT_EQ(StateOf(z), "Удар");
}

TEST_F(ZombieTest, TheBodiesAreKeptApartOnEitherSide) {
  struct Case {
    const char* name;
    // The sign of speed is the heading. The results keep 1.75 between the two centres: in the last
    // case the zombie stays at 1.0 and the player goes to 1.0 - 1.75 = -0.75.
    float zombieX, speed;
    float zombieAfter, playerAfter;
  };
  const Case cases[] = {
      {"walking left into the player from the right stops right of him", 1.0f, -1, 1.75f, 0},
      {"walking right into the player from the left stops left of him", -1.0f, 1, -1.75f, 0},
      {"a player walking into a zombie that walks away on his right is put back left", 1.0f, 1, 1.0f, -0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prey->transform()->SetPosition({0, 0, 0});
    // A millionth of the speed keeps the heading but covers no measurable distance in one frame,
    // so the positions checked come from the separation alone.
    game::ZombieInHome* z = Spawn(c.zombieX, c.speed * 1e-6f, c.speed < 0);
    Step();
    EXPECT_NEAR(z->transform()->position().x, c.zombieAfter, 0.01f);
    EXPECT_NEAR(prey->transform()->position().x, c.playerAfter, 0.01f);
    // The old zombie must be gone before the next case, or two of them would act on the one
    // player.
    engine::Destroy(z->gameObject());
    Step();
  }
}

TEST_F(ZombieTest, TheStrikeFrameHurtsThePlayerAndTheFeastFollowsHisFall) {
  // The first AttackStrike leaves the player alive and the second fells him, so the test sees both
  // sides of his fall.
  prey->strikesToDie = 2;
  game::ZombieInHome* near = Spawn(1.8f, 0);
  game::ZombieInHome* far = Spawn(2.9f, 0);
  Step();
  near->animator.Get()->Play("Удар", 0, 0.0f);
  far->animator.Get()->Play("Удар", 0, 0.0f);
  Step();
  near->AttackStrike();
  EXPECT_EQ(prey->strikes, 1);
  EXPECT_TRUE(prey->alive);
  near->AttackStrike();
  EXPECT_FALSE(prey->alive);
  EXPECT_NEAR(near->transform()->position().x, 1.75f, 1e-4);
  EXPECT_NEAR(near->transform()->position().y, -0.01f, 1e-4);
  Step(20);
  EXPECT_EQ(StateOf(near), "Жрать");
  // The far zombie never called AttackStrike here, yet it joins the feast once the player is down.
  EXPECT_EQ(StateOf(far), "Жрать");
  EXPECT_EQ(near->speedMove, 0);
}

TEST_F(ZombieTest, TheKickTakesAttackersFirstAndStillKicksOneCorpse) {
  std::vector<game::ZombieInHome*> zs = {Spawn(2.6f, 0), Spawn(2.8f, 0), Spawn(3.0f, 0), Spawn(2.0f, 0)};
  Step();
  for (int i = 0; i < 3; ++i) zs[static_cast<size_t>(i)]->animator.Get()->Play("Удар", 0, 0.0f);
  zs[3]->Death();  // a corpse, still upright right after its death
  Step();
  int hits = 0;
  const bool all = game::ZombieInHome::PlayerStrike(prey->transform(), 2, [&] { ++hits; });
  EXPECT_TRUE(all);
  // rfind with start 0 finding the text at 0 is a prefix test, so the standing and crouching
  // variants of the hit state pass too.
  EXPECT_EQ(StateOf(zs[0]).rfind("ПолучитьУдар", 0), 0u);
  EXPECT_EQ(StateOf(zs[1]).rfind("ПолучитьУдар", 0), 0u);
  EXPECT_EQ(StateOf(zs[2]), "Удар") << "the third attacker is not asked";
  EXPECT_EQ(hits, 3) << "two zombies and one corpse";
}

}  // namespace
