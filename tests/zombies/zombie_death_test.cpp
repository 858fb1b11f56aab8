// Bullet hits (flesh, part damage, scores, holes through the gore seam, recoil), the area
// reactions' call-backs, death into the ragdoll, the corpse ring of weak handles, and the freeze.
#include <cmath>

#include "content/zombies/zombie_damage_lists.h"
#include "content/zombies/zombie_prefab.h"
#include "damage/area_damage.h"
#include "damage/area_reactions.h"
#include "damage/splice_body.h"
#include "damage/sprite_with_damage.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody_2d.h"
#include "zombie_fixture.h"

using namespace zombietest;

namespace {

// The flesh trigger of the part with that name.
engine::Collider2D* PartTrigger(game::ZombieInHome* z, const std::string& name) {
  // Takes inactive objects into account and accepts the part's own name or that name with ".spr",
  // since the trigger may sit on either. The first trigger found wins. Several tests use the
  // result unchecked, so a renamed part would crash them rather than fail them.
  for (engine::Collider2D* c : z->gameObject()->GetComponentsInChildren<engine::Collider2D>(true))
    if ((c->gameObject()->name() == name || c->gameObject()->name() == name + ".spr") && c->isTrigger()) return c;
  return nullptr;
}

// The weapons switch the flesh triggers on around a shot.
void OpenTriggers(game::ZombieInHome* z) {
  // Triggers without a material are left as they are; having one is what marks a flesh trigger
  // here.
  for (engine::Collider2D* c : z->gameObject()->GetComponentsInChildren<engine::Collider2D>(true))
    if (c->isTrigger() && c->sharedMaterial()) c->set_enabled(true);
}

// Builds a hit at the collider's own position that pushes along positive x, so the recoil has a
// known direction.
game::ZombieHit HitOn(engine::Collider2D* c, float damage) {
  game::ZombieHit h;
  h.collider = c;
  h.point = c->transform()->position();
  h.damage = damage;
  h.impulseDirection = {50, 0};
  return h;
}

TEST_F(ZombieTest, PartDamageScalesByToughnessAndTheBudgetScoresHalfOnceDead) {
  auto gore = std::make_shared<RecordingGore>();
  game::DamageGore::Set(gore);
  game::ZombieInHome* z = Spawn(6, 0);
  Step();
  ASSERT_EQ(z->health, 10);
  OpenTriggers(z);
  // One point of damage on toughness 4 takes a quarter of the full 10 health: 10 - 1 / 4 * 10 =
  // 7.5.
  z->OnHit(HitOn(PartTrigger(z, "Голова"), 1));  // the head's toughness 4: 2.5 per point
  EXPECT_FLOAT_EQ(z->health, 7.5f);
  ASSERT_FALSE(gore->calls.empty()) << "a flesh hit punches a hole through the seam";
  int wounds = 0;
  for (engine::Transform* t : PartTrigger(z, "Голова")->transform()->children())
    wounds += t->gameObject()->name() == "Wound" && t->gameObject()->activeSelf();
  EXPECT_EQ(wounds, 1) << "and uncovers one wound on the part";
  EXPECT_EQ(gore->calls.front().rfind("hole ", 0), 0u);
  z->OnHit(HitOn(PartTrigger(z, "Тело"), 8));
  EXPECT_TRUE(z->isDead);
  ASSERT_EQ(prey->scoreScales.size(), 2u);
  // The zombie is already dead when this is checked, but the hit that killed it still scores in
  // full.
  EXPECT_EQ(prey->scoreScales[1], 1.0f) << "the killing hit lands in the same hundredth";
  // Three frames, 0.05 s, carry the clock out of the hundredth of a second in which it died, so
  // the next hit counts as one on a corpse and scores half.
  Step(3);
  z->OnHit(HitOn(PartTrigger(z, "Тело"), 1));
  ASSERT_EQ(prey->scoreScales.size(), 3u);
  EXPECT_EQ(prey->scoreScales[2], 0.5f);
  // RecordingPrey returns the budget less 10 at each call, so 10 left after three scored hits fits
  // a budget that began at 40.
  EXPECT_FLOAT_EQ(z->maxScores, 10);
}

TEST_F(ZombieTest, ATorsoHitRecoilsAndComesBackWithinAQuarterSecond) {
  game::ZombieInHome* z = Spawn(6, 0);
  Step();
  engine::Transform* torso = z->body.Get();
  // DeltaAngle turns the 0 to 360 reading into a signed one, so a lean of 355 degrees reads as -5
  // and can be compared with less-than.
  auto angle = [&] { return engine::mathf::DeltaAngle(0, torso->localEulerZ()); };
  ASSERT_EQ(angle(), 0) << "walking upright";
  OpenTriggers(z);
  z->OnHit(HitOn(PartTrigger(z, "Тело"), 1));
  Step();
  const float first = angle();
  EXPECT_LT(first, -4.0f);
  Step(5);
  EXPECT_GT(angle(), first) << "it comes back";
  // With the 1 and 5 frames before, this makes 18 frames or 0.3 s since the hit, just past the
  // quarter second.
  Step(12);
  EXPECT_EQ(angle(), 0);
}

TEST_F(ZombieTest, DeathWakesTheRagdollAndRemovesTheAnimator) {
  game::ZombieInHome* z = Spawn(6, -1);
  // Half a second of walking puts the limbs in the middle of a pose, so a ragdoll that started
  // from the template's pose would show.
  Step(30);
  z->Death();
  EXPECT_EQ(listener->heard, std::vector<std::string>{"death"});
  EXPECT_EQ(z->animator.Get(), nullptr);
  // The newest corpse goes to the front of the ring.
  EXPECT_EQ(game::ZombieInHome::ragdolls().front().Get(), z);
  for (const auto& ref : z->rigidbodies) EXPECT_TRUE(ref.Get()->simulated());
  EXPECT_EQ(z->limitsMuscles().size(), z->muscleJoints.size());
  EXPECT_TRUE(z->animationTriggers.empty());
  // The last pose is kept: the sprites follow the bodies from where the animation left them.
  const engine::Vector3 head = z->body.Get()->position();
  Step();
  EXPECT_LT(std::fabs(z->body.Get()->position().x - head.x), 0.2f);
}

TEST_F(ZombieTest, TheSeventhCorpsePushesTheOldestOutAndGoneOnesAreDropped) {
  std::vector<game::ZombieInHome*> zs;
  for (int i = 0; i < 7; ++i) zs.push_back(Spawn(4.0f + static_cast<float>(i), 0));
  Step();
  for (int i = 0; i < 6; ++i) zs[static_cast<size_t>(i)]->Death();
  // The object is fetched before the seventh death, because that death destroys the first zombie.
  engine::GameObject* oldest = zs[0]->gameObject();
  zs[6]->Death();
  EXPECT_TRUE(oldest->IsDestroyed());
  EXPECT_EQ(game::ZombieInHome::ragdolls().front().Get(), zs[6]);
  EXPECT_EQ(game::ZombieInHome::ragdolls().back().Get(), zs[1]);
  engine::Destroy(zs[3]->gameObject());
  Step();
  // The ring holds zombies 6, 5, 4, 3, 2, 1 from front to back, so index 3 is the one just
  // destroyed. Its slot stays and reads null, which whoever walks the ring must check for.
  EXPECT_EQ(game::ZombieInHome::ragdolls()[3].Get(), nullptr) << "a weak handle reads null once its zombie is gone";
}

TEST_F(ZombieTest, ACorpseAtRestLyingDownFreezesAndAnUprightOneDoesNot) {
  game::ZombieInHome* z = Spawn(6, 0);
  Step();
  z->Death();
  // Lay it down at rest by hand: every body flat and still.
  for (const auto& ref : z->rigidbodies) {
    engine::Rigidbody2D* b = ref.Get();
    b->set_simulated(true);
    b->transform()->SetEulerZ(90);
    // Velocities are cleared as well as the pose, because the freeze asks for a corpse that is
    // both lying and at rest.
    b->set_velocity({0, 0});
    b->set_angularVelocity(0);
  }
  z->body.Get()->SetEulerZ(90);
  z->DisableRagdollPhysic();
  EXPECT_TRUE(z->frozen());
  EXPECT_FALSE(z->enabled());
  EXPECT_TRUE(z->rigidbodies.empty());
  // Joints and colliders are looked for after a frame has run, so that destruction put off to the
  // frame's end has taken place.
  Step();
  EXPECT_TRUE(z->gameObject()->GetComponentsInChildren<engine::Joint2D>(true).empty());
  EXPECT_TRUE(z->gameObject()->GetComponentsInChildren<engine::Collider2D>(true).empty());
  // The sprites outlive the physics: a frozen corpse is still drawn.
  EXPECT_FALSE(z->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true).empty());

  game::ZombieInHome* upright = Spawn(9, 0);
  Step();
  upright->Death();
  upright->DisableRagdollPhysic();
  EXPECT_FALSE(upright->frozen());
  // An upright corpse is not given up on: the check is scheduled again under its own name and will
  // run later.
  EXPECT_TRUE(upright->IsInvoking("DisableRagdollPhysic"));
}

TEST_F(ZombieTest, ABrokenNeckKillsAndACutLooseForearmOnlyKillsAPerson) {
  game::ZombieInHome* z = Spawn(6, 0);
  Step();
  auto* neck = PartTrigger(z, "Голова")->GetComponent<game::DestroyJoint>();
  ASSERT_NE(neck, nullptr);
  // The body is fetched before the activation, so that the same body can be examined once it is
  // off.
  engine::Rigidbody2D* head = neck->body.Get();
  neck->Activation(nullptr);
  EXPECT_TRUE(z->isDead);
  // The hinge is checked one frame after the activation, whereas the death shows at once.
  Step();
  EXPECT_EQ(head->GetComponent<engine::HingeJoint2D>(), nullptr) << "the head is off";

  auto forearm = [&](game::ZombieInHome* w) {
    return PartTrigger(w, "LowerArmFront")->GetComponent<game::DestroyBodyJoints>();
  };
  game::ZombieInHome* w = Spawn(9, 0);
  Step();
  game::DestroyBodyJoints* off = forearm(w);
  ASSERT_NE(off, nullptr);
  engine::Rigidbody2D* arm = off->body.Get();
  off->Activation(nullptr);
  EXPECT_FALSE(w->isDead);
  EXPECT_TRUE(arm->simulated()) << "the forearm is a loose physical object";
  Step();
  EXPECT_EQ(arm->GetComponent<engine::HingeJoint2D>(), nullptr);

  game::ZombieInHome* person = Spawn(12, 0);
  Step();
  // The same cut is used as above; this flag alone makes it deadly.
  person->dieOnCutLoose = true;
  forearm(person)->Activation(nullptr);
  EXPECT_TRUE(person->isDead);
}

TEST_F(ZombieTest, AWornTorsoTearsItsShirtOverAWoundOnlyWhileDamageIsOn) {
  // The damaged copies are kept in shared storage, so it is emptied before and after the test to
  // keep copies of other tests out of this one and the reverse.
  game::SpriteWithDamage::Clear();
  game::content::EnsureZombieDamageCopies();
  game::ZombieInHome* z = Spawn(6, 0);
  Step();
  engine::Collider2D* torso = PartTrigger(z, "Тело");
  auto* torn = torso->GetComponent<game::DamageOfRender>();
  ASSERT_NE(torn, nullptr);
  engine::SpriteRenderer* r = torso->GetComponent<engine::SpriteRenderer>();
  engine::Sprite* whole = r->sprite();
  // A static switch for all such components. It has to be true again when the test ends, or damage
  // would stay off for the tests that follow.
  game::DamageOfSprite::enabledComponents = false;
  torn->Activation(nullptr);
  EXPECT_EQ(r->sprite(), whole) << "damage switched off: the torso stays as it is";
  game::DamageOfSprite::enabledComponents = true;
  torn->Activation(nullptr);
  const game::ObjectDamage* shown = game::SpriteWithDamage::GetDamage(r->sprite());
  ASSERT_NE(shown, nullptr) << "the torso shows a damaged copy";
  EXPECT_EQ(shown->listID, std::vector<std::string>{"torn"});
  EXPECT_EQ(shown->sourceSprite(), game::content::ZombieSkinSprite("skin1", "torso_torn"));
  // A wound area on the torn torso adds its wound to the copy shown.
  auto wounds = torso->gameObject()->GetComponents<game::DamageOfSprite>();
  ASSERT_FALSE(wounds.empty());
  wounds.front()->Activation(nullptr);
  shown = game::SpriteWithDamage::GetDamage(r->sprite());
  ASSERT_NE(shown, nullptr);
  // Damage adds up in the order it was applied: the torn shirt comes first and the wound joins it
  // on the same copy.
  EXPECT_EQ(shown->GetListID(), "[torn][chest]");
  game::SpriteWithDamage::Clear();
}

TEST_F(ZombieTest, ACutThighKillsAndTheRagdollCarriesItsLowerHalfWithTheShin) {
  game::ZombieInHome* z = Spawn(6, 0, false);
  Step(20);
  engine::Collider2D* thigh = PartTrigger(z, "ThighFront");
  auto* cut = thigh->GetComponent<game::SpliceBody>();
  ASSERT_NE(cut, nullptr);
  engine::SpriteRenderer* r = thigh->GetComponent<engine::SpriteRenderer>();
  // The height and the body count are taken before the cut, as it replaces the thigh's sprite and
  // adds a body.
  const int fullRows = r->sprite()->texture()->height();
  const size_t bodies = z->rigidbodies.size();
  engine::Rigidbody2D* upper = cut->body.Get();
  cut->Activation(nullptr);
  EXPECT_TRUE(z->isDead);
  ASSERT_EQ(z->rigidbodies.size(), bodies + 1);
  // The new lower half is appended to both parallel lists, so back() of each gives the body and
  // its sprite.
  engine::Rigidbody2D* lower = z->rigidbodies.back().Get();
  ASSERT_NE(lower, nullptr);
  EXPECT_NE(lower->gameObject()->name().find("Splice"), std::string::npos);
  engine::SpriteRenderer* lowerSprite = z->spritesRigidbodies.back().Get();
  ASSERT_NE(lowerSprite, nullptr);
  const int upRows = r->sprite()->texture()->height(), downRows = lowerSprite->sprite()->texture()->height();
  EXPECT_GT(upRows, 0);
  EXPECT_GT(downRows, 0);
  // No row may be lost or drawn twice, so the two heights must add up to the height before the
  // cut.
  EXPECT_EQ(upRows + downRows, fullRows) << "the two pieces share the sprite's rows";
  // The shin hangs from the lower half now; the upper half keeps the hip.
  engine::Rigidbody2D* shin = nullptr;
  for (const auto& ref : z->rigidbodies)
    if (ref.Get() && ref.Get()->gameObject()->name().find("ShinFront") != std::string::npos) shin = ref.Get();
  ASSERT_NE(shin, nullptr);
  EXPECT_EQ(shin->GetComponent<engine::HingeJoint2D>()->connectedBody(), lower);
  for (engine::HingeJoint2D* j : lower->gameObject()->GetComponents<engine::HingeJoint2D>())
    EXPECT_NE(j->connectedBody(), z->rigidbodies.front().Get()) << "the lower half is off the hip";
  for (engine::Collider2D* c : lower->gameObject()->GetComponents<engine::Collider2D>())
    EXPECT_TRUE(c->enabled()) << "the lower half collides as a ragdoll body";
  // 90 frames are 1.5 s, time enough for the cut piece to drop clear.
  Step(90);
  EXPECT_LT(lower->position().y, upper->position().y) << "the lower half falls away below the upper";
  EXPECT_LT(std::fabs(lowerSprite->transform()->position().x - lower->position().x), 0.01f)
      << "the lower piece rides on its body";
}

TEST_F(ZombieTest, ANonFinitePushIsSkippedWithAWarning) {
  engine::GameObject* go = engine::GameObject::Create("Body");
  auto* b = go->AddComponent<engine::Rigidbody2D>();
  go->AddComponent<engine::CircleCollider2D>()->set_radius(0.2f);
  // A NaN that reached the body would spread into its position and velocity, so PushBody refuses
  // it and returns false. The finite push below shows that the body can still be pushed
  // afterwards.
  EXPECT_FALSE(game::PushBody(*b, {NAN, 1}, {0, 0}));
  EXPECT_TRUE(Warned("non-finite push"));
  EXPECT_TRUE(game::PushBody(*b, {1, 0}, {0, 0}));
}

}  // namespace
