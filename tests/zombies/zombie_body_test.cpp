// The zombie template and the living zombie: skeleton, ragdoll and mirroring, speed and its
// recovery after leg injuries, the half-length rule of AnimatorPlay, hit triggers per pose and the
// draw order over every sorting group.
#include <cmath>

#include "damage/area_damage.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sorting.h"
#include "zombie_fixture.h"

using namespace zombietest;

namespace {

TEST_F(ZombieTest, TemplateHasSkeletonRagdollAreasAndMirroredLimits) {
  // Both facings are built so that the joint limits of one can be compared with those of the
  // other.
  game::ZombieInHome* right = Spawn(0, 1, false);
  game::ZombieInHome* left = Spawn(3, -1, true);
  Step();
  ASSERT_GE(right->rigidbodies.size(), 11u);
  // The two lists run in parallel: entry i of one belongs to entry i of the other, so code that
  // adds a body must add its sprite too.
  EXPECT_EQ(right->rigidbodies.size(), right->spritesRigidbodies.size());
  EXPECT_GE(right->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true).size(), 15u);
  // One area for each part named after it, besides its wounds' areas and a limb's cut ("<part>.<what>").
  size_t partAreas = 0;
  for (const auto& ref : right->areas())
    if (ref.Get() && ref.Get()->areaName.find('.') == std::string::npos) ++partAreas;
  EXPECT_EQ(partAreas, right->rigidbodies.size());
  EXPECT_GT(right->areas().size(), partAreas);
  EXPECT_EQ(right->body.Get()->gameObject()->name(), "Тело");
  for (const auto& ref : right->rigidbodies) {
    const engine::Rigidbody2D* b = ref.Get();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->simulated()) << "a living zombie's ragdoll sleeps";
    EXPECT_LT(b->collisionGroup(), 0) << "zombies never collide with each other";
  }
  const auto rightHinges = right->gameObject()->GetComponentsInChildren<engine::HingeJoint2D>(true);
  const auto leftHinges = left->gameObject()->GetComponentsInChildren<engine::HingeJoint2D>(true);
  // One hinge fewer than bodies fits a tree in which every body but the root hangs from another
  // one.
  ASSERT_EQ(rightHinges.size(), right->rigidbodies.size() - 1);
  ASSERT_EQ(leftHinges.size(), rightHinges.size());
  for (size_t i = 0; i < rightHinges.size(); ++i) {
    EXPECT_TRUE(rightHinges[i]->useLimits());
    // Mirroring swaps the ends as well as the signs: limits of -10 to 40 would become -40 to 10.
    // Comparing by index relies on both templates listing their hinges in the same order.
    EXPECT_FLOAT_EQ(leftHinges[i]->limits().min, -rightHinges[i]->limits().max);
    EXPECT_FLOAT_EQ(leftHinges[i]->limits().max, -rightHinges[i]->limits().min);
  }
}

TEST_F(ZombieTest, ScaleSpeedIsFlooredAndReachesTheAnimatorOnlyWhileAlive) {
  game::ZombieInHome* z = Spawn(5);
  Step();
  z->SetScaleSpeed(1.239f);
  // The scale is cut down to hundredths, not rounded: 1.239 gives 1.23, where rounding would give
  // 1.24.
  EXPECT_FLOAT_EQ(z->scaleSpeedMove, 1.23f);
  EXPECT_FLOAT_EQ(z->animator.Get()->GetFloat("speedMove"), 1.23f);
  z->Death();
  // Death has removed the animator, so the setter must still store the scale with nothing to pass
  // it on to.
  z->SetScaleSpeed(0.5f);
  EXPECT_FLOAT_EQ(z->scaleSpeedMove, 0.5f);
}

TEST_F(ZombieTest, LameLegStopsThenHalvesSpeedAndBrokenLegsKeepItStill) {
  game::ZombieInHome* z = Spawn(8, -2);
  Step();
  z->SetScaleSpeed(1);
  z->SwitchMoveLame();
  EXPECT_EQ(z->speedMove, 0);
  Step(200);  // 3.33 s
  EXPECT_EQ(z->speedMove, 0);
  // Ten more frames make 210, or 3.5 s, so the recovery falls between 3.33 s and 3.5 s. The speed
  // returns at half, -2 to -1, with its sign kept, and the scale drops from 1 to 0.5.
  Step(10);
  EXPECT_FLOAT_EQ(z->speedMove, -1);
  EXPECT_FLOAT_EQ(z->scaleSpeedMove, 0.5f);

  // The second zombie is lamed first and then loses its legs, to show that the pending recovery of
  // the lame leg does not set it walking again.
  game::ZombieInHome* w = Spawn(8, -2);
  Step();
  w->SwitchMoveLame();
  w->SwitchBreakLeg("Ползти");
  // The repeated call must change nothing: the listener is to hear a single "breakLeg".
  w->SwitchBreakLeg("Ползти");
  // 240 frames are 4 s, past the 3.5 s by which the lame zombie above had its speed back.
  Step(240);
  EXPECT_EQ(w->speedMove, 0);
  EXPECT_EQ(w->modeMove(), game::ZombieInHome::ModeMove::StandBreakLeg);
  EXPECT_EQ(std::count(listener->heard.begin(), listener->heard.end(), "breakLeg"), 1);
  EXPECT_TRUE(w->IsStand());
}

TEST_F(ZombieTest, WornLegAreasLameTheZombieThenBreakItsLegs) {
  game::ZombieInHome* z = Spawn(8, -2);
  Step();
  // Finds an area by the name of the object it sits on, not by areaName; the first match wins, and
  // null means that no area is there.
  auto areaOf = [&](const std::string& part) -> game::AreaDamage* {
    for (const auto& ref : z->areas())
      if (ref.Get() && ref.Get()->gameObject()->name() == part) return ref.Get();
    return nullptr;
  };
  game::AreaDamage* thigh = areaOf("ThighFront");
  game::AreaDamage* shin = areaOf("ShinBack");
  ASSERT_NE(thigh, nullptr);
  ASSERT_NE(shin, nullptr);
  // Damage equal to the area's whole health wears it out in one call, which sets off its reaction.
  thigh->Activation(thigh->health);
  EXPECT_TRUE(z->animator.Get()->GetBool("lame"));
  EXPECT_EQ(z->speedMove, 0);
  // This shin is on the other leg, so wear on a second leg is what turns lameness into crawling
  // here.
  shin->Activation(shin->health);
  EXPECT_EQ(z->modeMove(), game::ZombieInHome::ModeMove::StandBreakLeg);
  EXPECT_TRUE(z->animator.Get()->GetCurrentAnimatorStateInfo(0).IsName("Ползти"));
  EXPECT_EQ(std::count(listener->heard.begin(), listener->heard.end(), "breakLeg"), 1);
  // A shin hit no longer scores while the zombie crawls on it.
  EXPECT_FALSE(z->CheckTriggerModeMove(z->triggersBreakLegs.front().Get()));
}

// Asking for the state that is already playing has two outcomes: at 0.3 of its length it runs on
// untouched, at 0.6 it starts again from 0. Repeated requests therefore can't hold a state at its
// beginning.
TEST_F(ZombieTest, AnimatorPlayKeepsAStateThatHasRunLessThanHalf) {
  game::ZombieInHome* z = Spawn(20, 0);
  Step();
  engine::Animator* a = z->animator.Get();
  a->Play("Удар", 0, 0.3f);
  z->AnimatorPlay("Удар");
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4);
  a->Play("Удар", 0, 0.6f);
  z->AnimatorPlay("Удар");
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-4);
}

TEST_F(ZombieTest, PoseTriggersAreLiveOnlyInTheirState) {
  game::ZombieInHome* z = Spawn(20, 0);
  Step();
  ASSERT_FALSE(z->animationTriggers.empty());
  engine::Collider2D* reach = z->animationTriggers.front().triggers.front().Get();
  z->animator.Get()->Play("Идти", 0, 0.0f);
  // The argument is true in both calls, so the difference in the result comes from the animator's
  // state alone: the trigger stays off while walking and comes on during the strike.
  z->OnSwitchTriggers(true);
  EXPECT_FALSE(reach->enabled());
  z->animator.Get()->Play("Удар", 0, 0.0f);
  z->OnSwitchTriggers(true);
  EXPECT_TRUE(reach->enabled());
}

// The order works out as one plus the number of groups that stand higher. With heights 0, 0, 1, 2,
// 2 the two at 2 get 1, the one at 1 gets 1 + 2 = 3, and the two at 0 get 1 + 3 = 4. Equal heights
// share an order.
TEST_F(ZombieTest, LowerGroupsAreDrawnInFront) {
  const float heights[] = {0, 0, 1, 2, 2};
  std::vector<engine::SortingGroup*> groups;
  for (float y : heights) {
    engine::GameObject* go = engine::GameObject::Create("Group");
    go->transform()->SetPosition({0, y, 0});
    groups.push_back(go->AddComponent<engine::SortingGroup>());
  }
  game::ZombieInHome::UpdateSortingOrder();
  const int expected[] = {4, 4, 3, 1, 1};
  for (size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(groups[i]->sortingOrder(), expected[i]) << i;
}

// A constant signal of 2205 mono samples at 22050 Hz, so 0.1 s long. The name matters, because
// lastPlaySound is compared by it.
std::shared_ptr<engine::AudioClip> Clip(const char* name) {
  std::vector<float> s(2205, 0.1f);
  return engine::AudioClip::FromSamples(s, 1, 22050, name);
}

TEST_F(ZombieTest, TwoZombiesNeverStartTheSameClipOneRightAfterTheOther) {
  auto growl = Clip("growl"), moan = Clip("moan");
  game::ZombieInHome* a = Spawn(6, 0);
  game::ZombieInHome* b = Spawn(8, 0);
  Step();
  engine::AudioSource* sa = a->GetComponent<engine::AudioSource>();
  engine::AudioSource* sb = b->GetComponent<engine::AudioSource>();
  // lastPlaySound is static, so what one zombie plays decides what another may start next.
  a->PlaySoundOnce(growl.get());
  EXPECT_EQ(game::ZombieInHome::lastPlaySound, "growl");
  b->PlaySoundOnce(growl.get());
  EXPECT_NE(sb->clip(), growl.get()) << "the same clip right after another zombie's is not started";
  b->PlaySoundOnce(moan.get());
  EXPECT_EQ(sb->clip(), moan.get());
  // The rage sound plays once, and never once the zombie was hit.
  a->soundsRage = {moan};
  // The second zombie has just played "moan". Without this reset the repeat rule could refuse the
  // rage sound, and the check would not reach the once-only rule.
  game::ZombieInHome::lastPlaySound.clear();
  a->PlaySoundRage();
  EXPECT_EQ(sa->clip(), moan.get());
  // Another clip is put on the source as a marker: if the rage sound started again, it would
  // replace "growl".
  sa->set_clip(growl.get());
  game::ZombieInHome::lastPlaySound.clear();
  a->PlaySoundRage();
  EXPECT_EQ(sa->clip(), growl.get());
  // The global pause silences every operation.
  engine::AudioListener::set_pause(true);
  b->PlaySoundOneClip(growl.get());
  EXPECT_EQ(sb->clip(), moan.get());
  // The pause is global, so it has to be lifted here or it would silence whatever runs afterwards.
  engine::AudioListener::set_pause(false);
  engine::Destroy(a->gameObject());
  Step();
  EXPECT_TRUE(game::ZombieInHome::lastPlaySound.empty()) << "a zombie's destruction clears it";
}

TEST_F(ZombieTest, AnEmptySkinRuleIsSkippedWithAWarning) {
  // The rule goes in before the zombie is spawned, so it is there when the zombie first applies
  // its character.
  character->randomSprites.push_back({"skin1/torso", false, {}});
  game::ZombieInHome* z = Spawn(4);
  Step();
  EXPECT_TRUE(Warned("lists no sprites")) << "the rule is reported";
  EXPECT_FALSE(z->isDead);
}

}  // namespace
