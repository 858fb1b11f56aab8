// Entity: health damage and death, the dead-frame test on scaled time, and hit tests over the
// damage areas of a body.
#include <gtest/gtest.h>

#include "damage/area_fixtures.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "zombies/entity.h"
#include "zombies/entity_behaviour.h"

using namespace damagetest;
using engine::Vector2;

namespace {

// The base Death still runs first, so the tests see the real dead flag and death time. The counter
// then rises once per call, which shows whether a second blow sets off death again.
class CountingEntity : public game::Entity {
  ENGINE_COMPONENT(CountingEntity)
 public:
  int deaths = 0;
  void Death() override {
    Entity::Death();
    ++deaths;
  }
};

class EntityTest : public AreaTest {
 protected:
  // Each call builds a new object, so the looped cases below start from an untouched entity.
  // Nothing moves it, so a part's local x is also where the hit points below must aim.
  CountingEntity* MakeEntity() { return engine::GameObject::Create("Zombie")->AddComponent<CountingEntity>(); }
  // A child of the entity with one area named `name` at local (x, 0).
  game::AreaDamage* AddArea(CountingEntity* e, const std::string& name, float x, float health = 100) {
    auto* part = engine::GameObject::Create(name, e->transform());
    part->transform()->SetLocalPosition({x, 0});
    auto* a = part->AddComponent<game::AreaDamage>();
    a->areaName = name;
    a->health = health;
    return a;
  }
};

TEST_F(EntityTest, HealthDamageCases) {
  struct Case {
    const char* name;
    float damage, health;
    bool deadBefore;
    float result;
    int deaths;
  };
  // The result is health less damage, held at zero from below but not capped from above: 8 - (-4)
  // gives 12. Death follows from a result of zero on a living entity, even when the damage itself
  // was zero.
  const Case cases[] = {
      {"overkill kills", 5, 3, false, 0, 1},
      {"exactly to zero kills", 3, 3, false, 0, 1},
      {"a dead entity does not die again", 5, 3, true, 0, 0},
      {"partial damage", 2, 3, false, 1, 0},
      {"negative damage heals without a cap", -4, 8, false, 12, 0},
      {"nothing left and no damage still kills", 0, 0, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingEntity* e = MakeEntity();
    // 10 differs from each health and result in the table, so a stray store into the field would
    // show up below.
    e->health = 10;
    e->isDead = c.deadBefore;
    EXPECT_FLOAT_EQ(e->HealthDamage(c.damage, c.health), c.result);
    EXPECT_EQ(e->deaths, c.deaths);
    EXPECT_FLOAT_EQ(e->health, 10) << "the two-argument form stores nothing";
    EXPECT_EQ(e->isDead, c.deadBefore || c.deaths > 0);
  }
}

TEST_F(EntityTest, HealthDamageOnItsOwnHealth) {
  CountingEntity* e = MakeEntity();
  // The clock is set by hand instead of stepped, so the death time can be compared with an exact
  // value.
  eng.time().time = 4.5;
  EXPECT_FLOAT_EQ(e->HealthDamage(4), 6);
  EXPECT_FLOAT_EQ(e->health, 6);
  EXPECT_FALSE(e->isDead);
  // 6 - 7 would be -1; the stored health stops at 0, and this blow runs Death at the time set
  // above.
  EXPECT_FLOAT_EQ(e->HealthDamage(7), 0);
  EXPECT_TRUE(e->isDead);
  EXPECT_FLOAT_EQ(e->timeDeath, 4.5f);
  // A blow to a dead entity still returns 0, but Death must not run again or the count would be 2.
  EXPECT_FLOAT_EQ(e->HealthDamage(1), 0);
  EXPECT_EQ(e->deaths, 1);
}

TEST_F(EntityTest, DeadFrameComparesHundredthsOfGameTime) {
  struct Case {
    double now;
    bool deadFrame;
  };
  // Death comes at 12.341, in hundredth 1234. 12.349 still falls in 1234 because the rest is cut
  // off, while rounding would give 1235. 12.35 is the first case in a later hundredth.
  const Case cases[] = {{12.341, false}, {12.349, false}, {12.35, true}, {13.0, true}};
  CountingEntity* e = MakeEntity();
  eng.time().time = 12.341;
  EXPECT_FALSE(e->IsDeadFrame()) << "alive";
  e->Death();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    eng.time().time = c.now;
    EXPECT_EQ(e->IsDeadFrame(), c.deadFrame);
    // After death the two answers are opposites: the body keeps its bullet priority during the
    // hundredth it died in and loses it from the next one.
    EXPECT_EQ(e->IsHighPriorityBullet(), !c.deadFrame);
  }
}

TEST_F(EntityTest, PausedGameKeepsAFreshDeathInItsHundredth) {
  CountingEntity* e = MakeEntity();
  eng.Frame(0.1);
  e->Death();
  engine::Time::SetTimeScale(0);
  // Twenty frames of 0.05 pass a whole second of real time, but at scale 0 game time stays at the
  // moment of death.
  for (int i = 0; i < 20; ++i) eng.Frame(0.05);
  EXPECT_FALSE(e->IsDeadFrame());
  EXPECT_TRUE(e->IsHighPriorityBullet());
  engine::Time::SetTimeScale(1);
  // One frame at normal scale adds five hundredths of game time, enough to leave the hundredth of
  // the death.
  eng.Frame(0.05);
  EXPECT_TRUE(e->IsDeadFrame());
}

TEST_F(EntityTest, AreasAreSearchedAgainWhileNoneIsFound) {
  CountingEntity* e = MakeEntity();
  // This search finds nothing, and the empty result must not be kept, or the part added next would
  // never be hit.
  e->HitTestArea({0, 0}, 1);
  EXPECT_TRUE(e->areas().empty());

  game::AreaDamage* late = AddArea(e, "late", 0);
  late->gameObject()->SetActive(false);  // inactive parts count too
  // The size is asked before the next hit test, so areas() has to repeat the search by itself.
  EXPECT_EQ(e->areas().size(), 1u);
  e->HitTestArea({0, 0}, 1);
  EXPECT_FLOAT_EQ(late->health, 99);

  // Once something was found the list is kept.
  AddArea(e, "later", 0);
  EXPECT_EQ(e->areas().size(), 1u);
}

TEST_F(EntityTest, HitTestFormsChooseRadiusAndAreas) {
  struct Case {
    const char* name;
    int form;  // 0: own radius, 1: add and scale, 2: by event id
    Vector2 point;
    float addRadius, scaleRadius;
    const char* idEvent;
    float headHealth, legHealth;
  };
  // The middle point 1.5 is equally far from head and leg. The numbers fit an area radius of 0.5:
  // (0.5 + 0.25) * 2.0 = 1.5 just reaches, (0.5 + 0.25) * 1.9 = 1.425 does not. Scaling before
  // adding would give only 1.25, so the order counts.
  const Case cases[] = {
      {"own radius, head only", 0, {0.2f, 0}, 0, 1, "", 99, 100},
      {"own radius, between the two: nothing", 0, {1.5f, 0}, 0, 1, "", 100, 100},
      {"added radius reaches both", 1, {1.5f, 0}, 1.0f, 1, "", 99, 99},
      {"scaled radius reaches both", 1, {1.5f, 0}, 0, 3.2f, "", 99, 99},
      {"added then scaled", 1, {1.5f, 0}, 0.25f, 2.0f, "", 99, 99},
      {"added then scaled, just short", 1, {1.5f, 0}, 0.25f, 1.9f, "", 100, 100},
      {"event id picks the leg", 2, {1.5f, 0}, 0, 1, "lower", 100, 100},
      {"event id picks the leg at the leg", 2, {3, 0}, 0, 1, "lower", 100, 99},
      {"empty id tests all", 2, {0, 0}, 0, 1, "", 99, 100},
      {"unknown id tests none", 2, {0, 0}, 0, 1, "wing", 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingEntity* e = MakeEntity();
    game::AreaDamage* head = AddArea(e, "head", 0);
    game::AreaDamage* leg = AddArea(e, "leg", 3);
    leg->events = {"lower"};
    if (c.form == 0) e->HitTestArea(c.point, 1);
    if (c.form == 1) e->HitTestArea(c.point, 1, c.addRadius, c.scaleRadius);
    if (c.form == 2) e->HitTestArea(c.point, 1, std::string_view(c.idEvent));
    EXPECT_FLOAT_EQ(head->health, c.headHealth);
    EXPECT_FLOAT_EQ(leg->health, c.legHealth);
  }
}

// A body of two parts: the torso's area and the arm's area overlap at the hit point. The arm's
// reactions destroy themselves and then the arm itself; a watcher on the entity hears every
// reaction's typed callback, as a zombie does.
TEST_F(EntityTest, TwoPartBodyHitThroughTheEntity) {
  CountingEntity* e = MakeEntity();
  auto* watcher = e->gameObject()->AddComponent<Watcher>();
  game::AreaDamage* torso = AddArea(e, "torso", 0, 1);
  game::AreaDamage* arm = AddArea(e, "arm", 0.6f, 1);
  // Both areas have 1 health and are hit for 1, so the first hit uses them up. With reuse the
  // torso can answer the two later hits as well.
  torso->reuse = arm->reuse = true;
  auto add = [](engine::GameObject* go, const std::string& label, RecordingReaction::Then then) {
    auto* r = go->AddComponent<RecordingReaction>();
    r->label = label;
    r->then = then;
    return r;
  };
  auto* torsoCounter = add(torso->gameObject(), "torso", RecordingReaction::Then::Stay);
  auto* armSelf = add(arm->gameObject(), "armSelf", RecordingReaction::Then::DestroySelf);
  auto* armCut = add(arm->gameObject(), "armCut", RecordingReaction::Then::DestroyOwnObject);
  // This reaction sits on the torso's object but is listed by the arm, so it outlives the arm and
  // shows that the list is walked to its end after armCut destroys the arm.
  auto* afterCut = add(torso->gameObject(), "afterCut", RecordingReaction::Then::Stay);
  torso->listComps = {torsoCounter};
  arm->listComps = {armSelf, armCut, afterCut};
  // The call to areas() fills the kept list, so both parts must exist by now; one added later
  // would be missed and have no listener.
  for (const auto& a : e->areas()) a->AddComponentListener(watcher, &Watcher::OnReaction);
  engine::Ref<RecordingReaction> armSelfRef(armSelf);
  engine::Ref<game::AreaDamage> armRef(arm);
  eng.Frame(0.02);
  Journal().clear();

  // The point is 0.3 from the torso at 0 and 0.3 from the arm at 0.6, so one hit reaches both.
  const Vector2 overlap{0.3f, 0};
  e->HitTestArea(overlap, 1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"torso.activation", "watcher.saw.torso", "armSelf.activation",
                                                 "watcher.saw.armSelf", "armCut.activation", "watcher.saw.armCut",
                                                 "afterCut.activation", "watcher.saw.afterCut"}));
  // The handles read null as soon as Destroy is called, before the frame that frees the objects.
  EXPECT_TRUE(armSelfRef.IsNull());
  EXPECT_TRUE(armRef.IsNull());

  // Same frame, the arm is only marked: its area is skipped.
  Journal().clear();
  e->HitTestArea(overlap, 1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"torso.activation", "watcher.saw.torso"}));

  // After the free the cache still holds a handle to the gone area; it reads null.
  eng.Frame(0.02);
  Journal().clear();
  e->HitTestArea(overlap, 1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"torso.activation", "watcher.saw.torso"}));
  EXPECT_EQ(e->areas().size(), 2u);
  EXPECT_EQ(torsoCounter->activations, 3);
  // The arm's list ran only on the first of the three hits, the torso's on all three.
  EXPECT_EQ(afterCut->activations, 1);
}

}  // namespace

namespace {

// The base brain answers the kick with "not taken" and does nothing on its other hooks.
TEST(EntityBehaviourTest, BaseBrainDeclinesTheKick) {
  // The brain gets an empty zombie handle, so the base hooks must run without reaching through it.
  game::EntityBehaviour brain{engine::Ref<game::ZombieInHome>()};
  brain.OnUpdate();
  brain.OnAttack();
  brain.OnDeath();
  EXPECT_FALSE(brain.OnPlayerStrike("Player"));
  EXPECT_FALSE(brain.stateAnimator.valid);
}

}  // namespace
