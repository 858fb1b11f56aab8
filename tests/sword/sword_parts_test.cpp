// The sword, the character, the characters at both ends and the stages, in the real scenes.
#include <gtest/gtest.h>

#include <cmath>

#include "sword/math_utils.h"
#include "sword_fixture.h"

namespace {

using engine::Vector3;

// Runs logic and physics without drawing, so the tests set fields and call methods directly
// instead of clicking. Step advances in frames of 0.02 s.
class Parts : public swordtest::SwordScene {
 protected:
  Parts() { Load(); }
  engine::Rigidbody2D* swordBody() const { return sword()->GetComponent<engine::Rigidbody2D>(); }
  void Step(int n = 1) { Frames(n, 0.02); }
};

// Mass and centre stay where the length puts them, however often the sword is reset.
TEST_F(Parts, SwordMassFollowsTheLengthThroughGrowAndEveryReset) {
  game::Sword* s = sword();
  const float base = s->baseMass();
  EXPECT_NEAR(swordBody()->mass(), base, 1e-4f);
  // Passing false keeps the length, so mass added on each call instead of set would show up here.
  for (int i = 0; i < 3; ++i) s->Reset(false);
  EXPECT_NEAR(swordBody()->mass(), base, 1e-4f) << "a reset at the same length must not add mass";
  s->Grow();
  s->Grow();
  for (int i = 0; i < 3; ++i) s->Reset(false);
  Step();
  EXPECT_EQ(s->length, 3);
  // Two growths, from length 1 to 3, add 0.5 in total, and the three resets after them add
  // nothing.
  EXPECT_NEAR(swordBody()->mass(), base + 0.5f, 1e-4f);
  // Passing true also takes the length back to 1.
  s->Reset(true);
  Step();
  EXPECT_EQ(s->length, 1);
  EXPECT_NEAR(swordBody()->mass(), base, 1e-4f);
}

TEST_F(Parts, AtLengthThreeTheBladeIsScaledPlacedAndPicturedAndItsCentreIsHalfTheTip) {
  game::Sword* s = sword();
  s->Grow();
  s->Grow();
  Step(2);
  EXPECT_NEAR(s->sword_Collider->localScale().y, 3.2f, 1e-5f);
  EXPECT_NEAR(s->sword_Renderer->transform()->localPosition().y, 1.0f, 1e-5f);
  // Sprites count from 0, so length 3 shows index 2.
  EXPECT_EQ(s->sword_Renderer->sprite(), s->sword_Sprites[2].Get());
  // The rebuilt shape would have moved the centre; it is set again after the rebuild.
  const engine::Vector2 tip = swordBody()->transform()->InverseTransformPoint(s->sword_End->position());
  // The tip was converted to the body's own space, the space centerOfMass is given in, so the two
  // can be compared directly.
  EXPECT_NEAR(swordBody()->centerOfMass().x, tip.x / 2, 1e-3f);
  EXPECT_NEAR(swordBody()->centerOfMass().y, tip.y / 2, 1e-3f);
  // Makes sure the tip really moved out; half of a tip near zero would satisfy the checks above
  // too easily.
  EXPECT_GT(tip.y, 3.5f);
}

TEST_F(Parts, GrowAtTheLastFormChangesNothingAndTheBlacksmithStaysSilent) {
  game::Sword* s = sword();
  while (!s->isLastForm()) s->Grow();
  Step();
  auto* smith = game::BlackSmith::Instance.Get();
  ASSERT_NE(smith, nullptr);
  // A marker, placed after the growing is done: anything the blacksmith says from here on would
  // replace it.
  smith->text_Dialog->text = "quiet";
  const float mass = swordBody()->mass();
  s->Grow();
  EXPECT_EQ(s->length, static_cast<int>(s->sword_Sprites.size()));
  EXPECT_EQ(smith->text_Dialog->text, "quiet");
  EXPECT_NEAR(swordBody()->mass(), mass, 1e-5f);
}

TEST_F(Parts, BothSwordButtonsSwitchTheMotorOffAndOneDrivesItInDegrees) {
  mgr()->Game_Play();
  RunUntil([&] { return pc()->useControl(); }, 2);
  game::ControlUI* c = pc()->control.Get();
  ASSERT_NE(c, nullptr);
  engine::HingeJoint2D* hinge = sword()->sword_Joint.Get();
  // The flags are written directly, without buttons; the next frame turns them into the motor's
  // state.
  c->SwordRight = c->SwordLeft = true;
  Frames(1);
  EXPECT_FALSE(hinge->useMotor());
  c->SwordLeft = false;
  Frames(1);
  ASSERT_TRUE(hinge->useMotor());
  EXPECT_FLOAT_EQ(hinge->motor().motorSpeed, pc()->sword_Torque);
  EXPECT_FLOAT_EQ(hinge->motor().maxMotorTorque, pc()->sword_Torque * 0.5f);
  // Held in place, the blade turns at the motor's speed: degrees, converted once.
  actor()->rigidBody->set_bodyType(engine::RigidbodyType2D::Kinematic);
  // A kinematic body is not moved by gravity or by the motor's reaction, so only the blade turns.
  actor()->rigidBody->set_position({5, 12});
  // 30 steps of 0.02 s give the blade 0.6 s to reach its speed.
  Step(30);
  // The sign is ignored and 5 % allowed. A missing or doubled conversion between degrees and
  // radians would be off by a factor of about 57.
  EXPECT_NEAR(std::fabs(hinge->jointSpeed()), pc()->sword_Torque, pc()->sword_Torque * 0.05f);
  c->SwordRight = false;
  Frames(1);
  EXPECT_FALSE(hinge->useMotor());
}

TEST_F(Parts, WalkingNeedsGroundOrATouchingSwordAndTurnsTheCharacter) {
  game::PlayerActor* p = actor();
  p->Init({10, 8, 0});
  // No frame runs in this test, so physics cannot overwrite the flags set by hand between the
  // calls to Move.
  p->isGrounded = false;
  sword()->isHit = false;
  p->rigidBody->set_velocity({0, 0});
  p->Move(1);
  EXPECT_FLOAT_EQ(p->rigidBody->velocity().x, 0) << "no air control with a free sword";
  sword()->isHit = true;
  p->Move(-1);
  EXPECT_FLOAT_EQ(p->rigidBody->velocity().x, -pc()->move_Speed);
  EXPECT_TRUE(p->renderer->flipX());
  p->Move(0);
  EXPECT_TRUE(p->renderer->flipX()) << "standing still keeps the facing";
  p->Move(1);
  EXPECT_FALSE(p->renderer->flipX());
}

TEST_F(Parts, TheContactCountsForAQuarterSecondAfterTheLastTouch) {
  game::Sword* s = sword();
  engine::Collision2D hit;
  // The callbacks are called by hand with an empty collision, so the times of the touches are
  // exact.
  s->OnCollisionEnter2D(hit);
  EXPECT_TRUE(s->isHit);
  EXPECT_FLOAT_EQ(s->hitSFXTimer, s->hitSFXDelay);
  Frames(6, 0.03);  // 0.18 s
  s->OnCollisionStay2D(hit);
  Frames(6, 0.03);
  // 0.36 s after the first touch but only 0.18 s after the last one.
  EXPECT_TRUE(s->isHit) << "a staying contact restarts the count";
  Frames(4, 0.03);
  // Four more frames make 0.30 s since the last touch, past the quarter second.
  EXPECT_FALSE(s->isHit);
  EXPECT_FALSE(s->sword_Particle->activeSelf());
}

TEST_F(Parts, TheDragonGreetsByLengthAndKeepsItsEyeInsideThePictures) {
  // Lengths 2 and 4 share a line, 1 and 5 have their own, and 0 and 6, just outside the range, get
  // an empty one.
  const struct {
    int length;
    const char* line;
  } cases[] = {{1, "你也想试一下吗?"},
               {2, "你要再来一次吗?"},
               {4, "你要再来一次吗?"},
               {5, "给你最后一次机会"},
               {6, ""},
               {0, ""}};
  for (const auto& c : cases) EXPECT_EQ(game::Dragon::GreetingFor(c.length), c.line) << c.length;
  game::Dragon* d = dragon();
  // A valid value first, so that a rejected one can be seen to leave it unchanged.
  d->Set_EyeScale(2);
  // One below the first index, the first index past the end, and one far beyond it.
  for (int bad : {-1, static_cast<int>(d->dragon_Sprites.size()), 99}) {
    d->Set_EyeScale(bad);
    EXPECT_EQ(d->eyeScale(), 2) << bad;
  }
}

TEST_F(Parts, OpenSectionsStandSideBySideAndTheRoomComesAfterThem) {
  game::StageMgr* st = stages();
  st->Set_Stage(2);
  EXPECT_TRUE(st->stages[0]->gameObject()->activeSelf());
  EXPECT_TRUE(st->stages[1]->gameObject()->activeSelf());
  // Sections are 30 wide: the second starts at 1 x 30, and with two open the room follows at 2 x
  // 30 = 60.
  EXPECT_FLOAT_EQ(st->stages[1]->position().x, 30);
  for (size_t k = 2; k < st->stages.size(); ++k) EXPECT_FALSE(st->stages[k]->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(st->DragonRoom->position().x, 60);
  EXPECT_FALSE(st->isLastStage());
  st->Set_Stage(static_cast<int>(st->stages.size()));
  EXPECT_TRUE(st->isLastStage());
}

TEST_F(Parts, TheTransferWithoutANextCheckpointLandsSixAboveTheDragon) {
  mgr()->Game_Play();
  RunUntil([&] { return pc()->useControl(); }, 2);
  // Standing at the last checkpoint leaves no next one, which forces the dragon as the target.
  pc()->checkPoint_Curr = stages()->checkPoints.back();
  stages()->Next_CheckPoint();
  ASSERT_TRUE(RunUntil([&] { return pc()->useControl(); }, 3));
  const Vector3 d = dragon()->transform()->position();
  EXPECT_NEAR(PlayerX(), d.x, 0.5f);
  // The player may already be falling when control returns, so the check asks for more than 4 and
  // not for the full height.
  EXPECT_GT(actor()->transform()->position().y, d.y + 4);
}

TEST_F(Parts, ShakeKeepsTheLongerAndStrongerUnlessForcedAndClampIsPerComponent) {
  game::CameraController* cam = game::CameraController::Instance.Get();
  ASSERT_NE(cam, nullptr);
  // Starts from no shake, as one left over from loading could outlast the first call.
  cam->shake_Duration = cam->shake_Intensity = 0;
  cam->Shake(1, 0.5f);
  // Shorter and weaker than the running shake, so 1 and 0.5 stay; the same values with force then
  // replace them.
  cam->Shake(0.2f, 0.1f);
  EXPECT_FLOAT_EQ(cam->shake_Duration, 1);
  EXPECT_FLOAT_EQ(cam->shake_Intensity, 0.5f);
  cam->Shake(0.2f, 0.1f, true);
  EXPECT_FLOAT_EQ(cam->shake_Intensity, 0.1f);
  // 5 is cut to 2, -5 is raised to 0, and 1 lies inside its range and stays.
  const Vector3 v = game::MathUtils::ClampVector({5, -5, 1}, {0, 0, 0}, {2, 2, 2});
  EXPECT_EQ(v, Vector3(2, 0, 1));
}

// A second copy of a singleton destroys itself; after a reload of "Main" the statics point at the
// new scene's objects, never at the destroyed ones.
TEST_F(Parts, SingletonsKeepOneLiveInstanceAcrossReloads) {
  game::MainMgr* first = mgr();
  engine::GameObject::Create("Second")->AddComponent<game::MainMgr>();
  // The duplicate has a frame to remove itself before the instances are counted.
  Frames(1);
  EXPECT_EQ(mgr(), first);
  EXPECT_EQ(engine::FindObjectsOfType<game::MainMgr>().size(), 1u);
  game::DataMgr* data = game::DataMgr::Instance();
  // Set before the reload: the load does not reset the statics, so the new scene opens with stage
  // 3 active.
  game::DataMgr::GameStage = 3;
  engine::SceneManager::LoadScene("Main");
  // LoadScene only requests the load; it is carried out during these frames.
  Frames(3);
  ASSERT_NE(mgr(), nullptr);
  EXPECT_NE(mgr(), first);
  EXPECT_EQ(engine::FindObjectsOfType<game::MainMgr>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<game::PlayerController>().size(), 1u);
  EXPECT_EQ(game::DataMgr::Instance(), data) << "DataMgr survives the load";
  EXPECT_EQ(stages()->activeStage, 3);
}

}  // namespace
