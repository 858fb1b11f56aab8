/*
 * Drives an animator on the small arm rig and checks which state it is in, how far that state has
 * run, what pose reaches the transforms and which events fire. Tests built on the fixture step the
 * animator by hand with Advance, so the time of each step is exact. The AnimatorFrame tests go
 * through Engine::Frame instead, which brings in time scale, enabling, visibility and the order of
 * work within a frame. The usual path is to set parameters or call Play, step time, then read the
 * state info, the local transforms or the receiver's list of calls.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/anim/animation_module.h"

namespace {

using animtest::ArmRig;
using animtest::MakeArm;
using animtest::Parse;
using engine::Engine;

// Stand (idle, looping), Walk (looping wave with events), Strike (one shot back to Stand), Hold (one
// shot pose without a way out), as a zombie's controller names them.
constexpr const char* kArm = R"({
  "parameters": [
    {"name": "Speed", "type": "float", "default": 1},
    {"name": "Strike", "type": "trigger"},
    {"name": "Walk", "type": "bool"},
    {"name": "Stop", "type": "bool"}
  ],
  "clips": {
    "Idle": {"loop": true, "length": 1, "curves": [{"path": "Upper", "property": "rotation", "keys": [[0, 0]]}]},
    "Wave": {"loop": true, "curves": [
      {"path": "Upper", "property": "rotation", "keys": [[0, 0], [0.5, 90], [1, 0]]}],
      "events": [{"time": 0, "function": "Say", "string": "loop"}, {"time": 0.25, "function": "Step"},
                 {"time": 0.75, "function": "Hit", "int": 3}]},
    "Strike": {"curves": [{"path": "Upper", "property": "rotation", "keys": [[0, 0], [0.5, 60]]}]},
    "Hold": {"length": 1, "curves": [
      {"path": "Upper", "property": "rotation", "keys": [[0, 40], [1, 80]]},
      {"path": "Upper/Lower", "property": "position.x", "keys": [[0, 3]]}]}
  },
  "layers": [{
    "name": "Base", "default": "Стоять",
    "states": [
      {"name": "Стоять", "tag": "Calm", "clip": "Idle"},
      {"name": "Идти", "clip": "Wave", "speedParameter": "Speed"},
      {"name": "Удар", "tag": "Attack", "clip": "Strike"},
      {"name": "Держать", "clip": "Hold"}
    ],
    "transitions": [
      {"from": "*", "to": "Удар", "conditions": [{"parameter": "Strike", "mode": "if"}]},
      {"from": "Удар", "to": "Стоять", "exitTime": 1},
      {"from": "Стоять", "to": "Идти", "conditions": [{"parameter": "Walk", "mode": "if"}]},
      {"from": "Идти", "to": "Стоять", "conditions": [{"parameter": "Walk", "mode": "ifNot"},
                                                       {"parameter": "Stop", "mode": "if"}]}
    ]
  }]
})";

// Member order matters: the engine is built before the rig that lives in it, and the reference to
// the animator is bound only after the rig exists. Destruction runs the other way round.
class AnimatorTest : public ::testing::Test {
 protected:
  Engine eng;
  ArmRig arm = MakeArm(Parse(kArm));
  engine::Animator& a = *arm.animator;
  engine::AnimatorStateInfo Info() const { return arm.animator->GetCurrentAnimatorStateInfo(0); }
  // Maps angles above 180 to negative ones, so a pose of -30 that reads back as 330 can be
  // compared as -30.
  float UpperZ() const {
    float z = arm.upper->localEulerZ();
    return z > 180 ? z - 360 : z;
  }
};

// A state answers to its short name and to "Layer.State". A Play that names an unknown state or
// layer only logs, and the current state stays as it was.
TEST_F(AnimatorTest, CyrillicStatesByNameFullPathAndHash) {
  EXPECT_TRUE(Info().IsName("Стоять"));
  EXPECT_TRUE(Info().IsTag("Calm"));
  a.Play(engine::Animator::StringToHash("Удар"));
  engine::AnimatorStateInfo info = Info();
  EXPECT_TRUE(info.IsName("Удар"));
  EXPECT_TRUE(info.IsName("Base.Удар"));
  EXPECT_FALSE(info.IsName("Стоять"));
  EXPECT_TRUE(info.IsTag("Attack"));
  EXPECT_EQ(info.nameHash, engine::Animator::StringToHash("Удар"));
  EXPECT_EQ(info.tagHash, engine::Animator::StringToHash("Attack"));
  EXPECT_EQ(info.fullPathHash, engine::Animator::StringToHash("Base.Удар"));
  // Strike gives no length, so it comes from the last key, at 0.5.
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  a.Play("Держать");
  EXPECT_TRUE(Info().IsName("Держать"));

  // The capture has to exist before the failing calls, since the checks below read what they log.
  engine::LogCapture log;
  a.Play("Бежать");
  EXPECT_TRUE(Info().IsName("Держать"));
  EXPECT_TRUE(log.Contains("not found in layer 'Base'"));
  a.Play("Держать", 3);
  EXPECT_TRUE(log.Contains("invalid layer index 3"));
  EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(3).valid);
}

TEST_F(AnimatorTest, PlayWithoutTimeKeepsARunningStateAndWithTimeRestartsIt) {
  // At half speed, 0.5 s of the one-second wave is a quarter of a pass.
  a.SetFloat("Speed", 0.5f);
  a.Play("Идти");
  a.Advance(0.5f);
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.25f);
  a.Play("Идти");
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.25f);
  a.Play("Идти", 0, 0.5f);
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.5f);
  // Play moved only the clock; a step of zero time writes the pose for it. Half way through the
  // wave the key value is 90.
  a.Advance(0);
  EXPECT_NEAR(UpperZ(), 90, 1e-3);
  a.Play("Идти", 0, 0.0f);
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0);
}

TEST_F(AnimatorTest, NormalizedTimeGrowsPastOneAndTheLastKeyHolds) {
  // Hold runs from 40 to 80 in one second and does not loop, so at 1.6 the clock goes on while the
  // pose stays at 80.
  a.Play("Держать");
  a.Advance(1.6f);
  EXPECT_NEAR(Info().normalizedTime, 1.6f, 1e-5);
  EXPECT_FALSE(Info().loop);
  EXPECT_NEAR(UpperZ(), 80, 1e-3);
  // A looping state keeps counting its passes and wraps its pose.
  a.Play("Идти");
  // 1.25 passes wrap to 0.25, half way from 0 to the key of 90 at 0.5, hence 45.
  a.Advance(1.25f);
  EXPECT_NEAR(Info().normalizedTime, 1.25f, 1e-5);
  EXPECT_NEAR(UpperZ(), 45, 1e-3);
}

TEST_F(AnimatorTest, SpeedMultiplierParameterScalesTheState) {
  a.SetFloat("Speed", 2);
  a.set_speed(1.5f);
  a.Play("Идти");
  a.Advance(0.1f);
  engine::AnimatorStateInfo info = Info();
  EXPECT_NEAR(info.normalizedTime, 0.3f, 1e-5);
  EXPECT_FLOAT_EQ(info.speed, 1);
  EXPECT_FLOAT_EQ(info.speedMultiplier, 2);
}

TEST_F(AnimatorTest, CrossFadeBlendsBothPosesAndSwitchesAtTheEnd) {
  // Set before the first step so that 1 is the rest value. Stand has no curve for this property,
  // so the fade needs the rest value as its starting side.
  arm.lower->SetLocalPosition({1, 0, 0});
  a.Advance(0);                  // Stand: the upper arm at 0
  a.CrossFade("Держать", 0.5f);  // half a pass of Stand: 0.5 s
  EXPECT_TRUE(a.IsInTransition(0));
  a.Advance(0.25f);
  // Until the fade ends the old state remains the current one, and the target is visible only as
  // the next state.
  EXPECT_TRUE(Info().IsName("Стоять"));
  EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Держать"));
  // Hold at 0.25 s: 50 degrees, weight one half; the lower arm blends from its rest pose 1 to 3.
  EXPECT_NEAR(UpperZ(), 25, 1e-3);
  EXPECT_NEAR(arm.lower->localPosition().x, 2, 1e-5);
  a.Advance(0.25f);
  EXPECT_FALSE(a.IsInTransition(0));
  EXPECT_TRUE(Info().IsName("Держать"));
  EXPECT_FALSE(a.GetNextAnimatorStateInfo(0).valid);
  // The target's clock ran during the fade and is not reset at the switch: 0.5 s of Hold gives 40
  // + 0.5 * 40 = 60 degrees at full weight.
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-5);
  EXPECT_NEAR(UpperZ(), 60, 1e-3);
  EXPECT_NEAR(arm.lower->localPosition().x, 3, 1e-5);
}

// The Strike transition starts from any state, so a trigger left set would fire it again once the
// arm is back in Stand. Taking the transition clears the trigger, and the later steps show that
// Stand is kept.
TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
  a.SetTrigger("Strike");
  EXPECT_TRUE(a.GetBool("Strike"));
  a.Advance(0.01f);
  EXPECT_TRUE(Info().IsName("Удар"));
  EXPECT_FALSE(a.GetBool("Strike"));
  a.Advance(0.6f);  // the strike ends by exit time and does not start again
  EXPECT_TRUE(Info().IsName("Стоять"));
  a.Advance(0.1f);
  EXPECT_TRUE(Info().IsName("Стоять"));

  // A trigger taken back before the next step leaves no trace.
  a.SetTrigger("Strike");
  a.ResetTrigger("Strike");
  a.Advance(0.1f);
  EXPECT_TRUE(Info().IsName("Стоять"));
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheEndOfTheStrike) {
  a.Play("Удар");
  // 0.4 s of a 0.5 s strike is 0.8 of a pass, short of the exit time of 1.
  a.Advance(0.4f);
  EXPECT_TRUE(Info().IsName("Удар"));
  EXPECT_NEAR(Info().normalizedTime, 0.8f, 1e-5);
  a.Advance(0.2f);
  EXPECT_TRUE(Info().IsName("Стоять"));
  // The step ran to 0.6 s, past the end at 0.5, but the surplus 0.1 s is not carried into Stand,
  // which begins at 0.
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0);
}

// Unlike a trigger, a bool is not used up by the transition it allows. The way back has two
// conditions, and meeting one of them is not enough.
TEST_F(AnimatorTest, BoolConditionsGoBothWaysAndAllMustHold) {
  a.SetBool("Walk", true);
  a.Advance(0.1f);
  EXPECT_TRUE(Info().IsName("Идти"));
  a.Advance(0.1f);
  EXPECT_TRUE(Info().IsName("Идти"));
  a.SetBool("Walk", false);  // the way back also wants Stop
  a.Advance(0.1f);
  EXPECT_TRUE(Info().IsName("Идти"));
  a.SetBool("Stop", true);
  a.Advance(0.1f);
  EXPECT_TRUE(Info().IsName("Стоять"));
}

// Three bad writes: one to a name that does not exist and two with the wrong type, so the type
// message is counted twice. The reads afterwards show the old values, and an unknown float reads
// as 0.
TEST_F(AnimatorTest, UnknownOrMistypedParametersAreReportedAndIgnored) {
  engine::LogCapture log;
  a.SetFloat("Run", 1);
  a.SetBool("Speed", true);
  a.SetTrigger("Walk");
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 1);
  EXPECT_FALSE(a.GetBool("Walk"));
  EXPECT_FLOAT_EQ(a.GetFloat("Run"), 0);
  EXPECT_TRUE(log.Contains("parameter 'Run' does not exist on 'Arm'"));
  EXPECT_EQ(log.Count("is of another type"), 2);
  EXPECT_TRUE(a.HasParameter("Walk"));
  EXPECT_FALSE(a.HasParameter("Run"));
}

// Steps of 0.25 have no rounding error in binary and land exactly on the event times. An event on
// the border between two steps therefore belongs to one of them only: neither lost nor fired
// twice.
TEST_F(AnimatorTest, EventsFireOncePerCrossingAcrossLoopWraps) {
  a.Play("Идти");
  for (int i = 0; i < 12; ++i) a.Advance(0.25f);  // exactly three passes
  const animtest::EventReceiver& r = *arm.receiver;
  EXPECT_EQ(r.Count("Say:loop"), 4);  // at 0 (the start counts), 1, 2 and 3
  EXPECT_EQ(r.Count("Step"), 3);
  EXPECT_EQ(r.Count("Hit:3"), 3);
}

TEST_F(AnimatorTest, OneLongStepFiresEveryCrossingInTimeOrder) {
  // The 2.5 passes cross 0, 0.25, 0.75, then 1, 1.25, 1.75, then 2 and 2.25. The last half pass
  // stops before its Hit at 2.75.
  a.Play("Идти");
  a.Advance(2.5f);
  std::vector<std::string> want = {"Say:loop", "Step", "Hit:3", "Say:loop", "Step", "Hit:3", "Say:loop", "Step"};
  EXPECT_EQ(arm.receiver->calls, want);
  arm.receiver->calls.clear();
  a.Advance(0);  // no time passed: nothing crossed
  EXPECT_TRUE(arm.receiver->calls.empty());
}

TEST_F(AnimatorTest, EventsReachEveryComponentWithTheNameAndReportMissingReceivers) {
  // A second receiver on the same object must get the same calls as the first.
  auto* second = arm.root->AddComponent<animtest::EventReceiver>();
  // "object" is a path below the animator's object. "Gone" leads nowhere, yet its call is still
  // made, with null.
  auto c = Parse(R"({"clips": {"E": {"length": 1, "events": [
      {"time": 0.1, "function": "Touch", "object": "Upper/Lower"}, {"time": 0.2, "function": "Nobody"},
      {"time": 0.3, "function": "Touch", "object": "Gone"}]}},
    "layers": [{"states": [{"name": "E", "clip": "E"}]}]})");
  a.SetController(c);
  engine::LogCapture log;
  a.Advance(0.5f);
  std::vector<std::string> want = {"Touch:Lower", "Touch:null"};
  EXPECT_EQ(arm.receiver->calls, want);
  EXPECT_EQ(second->calls, want);
  EXPECT_TRUE(log.Contains("AnimationEvent 'Nobody' on 'Arm' has no receiver"));
}

TEST_F(AnimatorTest, AnEventThatDestroysTheAnimatorStopsTheRest) {
  // Listens for the wave's own Step event, so the animator is destroyed from inside the dispatch
  // of its events.
  struct Killer : engine::Component {
    ENGINE_COMPONENT(Killer)
   public:
    void Step() { engine::Destroy(GetComponent<engine::Animator>()); }
    static void DeclareMethods(engine::MethodTable& m) { m.Add("Step", &Killer::Step); }
  };
  arm.root->AddComponent<Killer>();
  a.Play("Идти");
  a.Advance(0.8f);  // Say at 0, Step at 0.25 (kills), Hit at 0.75 never comes
  // Step is still in the list, because that one event reaches the rig's receiver as well as the
  // killer.
  std::vector<std::string> want = {"Say:loop", "Step"};
  EXPECT_EQ(arm.receiver->calls, want);
}

// Swapping the controller drops the old state, its clock and its parameters. The arm starts in the
// new controller's first state at time 0, with the defaults declared there.
TEST_F(AnimatorTest, ControllerSwapMidStateRestartsInTheNewDefaults) {
  a.Play("Идти");
  a.Advance(0.5f);
  auto broken = Parse(R"({"parameters": [{"name": "Crawl", "type": "bool", "default": true}],
    "clips": {"Broken": {"loop": true, "length": 1, "curves": [{"path": "Upper", "property": "rotation", "keys": [[0, -30]]}]}},
    "layers": [{"name": "Base", "states": [{"name": "Ползти", "clip": "Broken"}]}]})");
  a.SetController(broken);
  EXPECT_EQ(a.controller(), broken);
  EXPECT_TRUE(Info().IsName("Ползти"));
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0);
  EXPECT_TRUE(a.GetBool("Crawl"));
  // The first half of the walk has already logged Say and Step; clearing them leaves only what
  // fires after the swap.
  arm.receiver->calls.clear();
  a.Advance(0.5f);  // where the old walk would have struck
  EXPECT_TRUE(arm.receiver->calls.empty());
  EXPECT_NEAR(UpperZ(), -30, 1e-3);
  engine::LogCapture log;
  // Walk belonged to the old controller, so it is now an unknown name.
  a.SetBool("Walk", true);
  EXPECT_TRUE(log.Contains("parameter 'Walk' does not exist"));
}

TEST_F(AnimatorTest, AnyStateTransitionToItselfOnlyWhenAllowed) {
  // Both transitions start from any state, but only the one to A may enter the state it is already
  // in. With Go false the one to B is open on each step, and B's clock shows whether it was taken
  // again.
  auto c = Parse(R"({"parameters": [{"name": "Go", "type": "bool"}],
    "layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [
      {"from": "*", "to": "A", "conditions": [{"parameter": "Go", "mode": "if"}], "canTransitionToSelf": true},
      {"from": "*", "to": "B", "conditions": [{"parameter": "Go", "mode": "ifNot"}]}]}]})");
  a.SetController(c);
  a.Advance(0.3f);  // Go is false: to B, and B does not restart itself
  EXPECT_TRUE(Info().IsName("B"));
  a.Advance(0.3f);
  // The first step ended on entering B at 0, so only the second 0.3 s counts. States without a
  // clip run one pass per second here.
  EXPECT_NEAR(Info().normalizedTime, 0.3f, 1e-5);
  a.SetBool("Go", true);
  a.Advance(0.3f);
  EXPECT_TRUE(Info().IsName("A"));
  a.Advance(0.3f);  // A may restart itself while Go holds
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0);
}

// An exit time below 1 on a looping state comes round at 0.5, 1.5 and so on. The conditions are
// tested when the step crosses that point; at the first crossing Stop is still false, so the
// chance passes until 1.5.
TEST_F(AnimatorTest, LoopingExitTimeBelowOneIsOfferedOncePerPass) {
  auto c = Parse(R"({"parameters": [{"name": "Stop", "type": "bool"}],
    "layers": [{"states": [{"name": "Loop", "loop": true}, {"name": "End"}], "transitions": [
      {"from": "Loop", "to": "End", "exitTime": 0.5, "conditions": [{"parameter": "Stop", "mode": "if"}]}]}]})");
  a.SetController(c);
  a.Advance(0.6f);
  a.SetBool("Stop", true);
  a.Advance(0.3f);  // 0.9: the exit at 0.5 of this pass is behind
  EXPECT_TRUE(Info().IsName("Loop"));
  a.Advance(0.5f);  // 1.4: still before the next pass's 0.5
  EXPECT_TRUE(Info().IsName("Loop"));
  a.Advance(0.2f);  // 1.6
  EXPECT_TRUE(Info().IsName("End"));
}

TEST(AnimatorLayers, ASecondLayerBlendsByItsWeight) {
  Engine eng;
  // The first layer asks for weight 0.2, which is ignored. The second is mixed over it at one
  // half: 10 + (50 - 10) * 0.5 = 30.
  ArmRig arm = MakeArm(Parse(R"({"clips": {
      "Base": {"length": 1, "curves": [{"path": "Upper/Lower", "property": "rotation", "keys": [[0, 10]]},
                                        {"path": "Upper", "property": "scale.x", "keys": [[0, 2]]}]},
      "Over": {"length": 1, "curves": [{"path": "Upper/Lower", "property": "rotation", "keys": [[0, 50]]}]}},
    "layers": [{"name": "Body", "weight": 0.2, "states": [{"name": "B", "clip": "Base"}]},
               {"name": "Arms", "weight": 0.5, "states": [{"name": "O", "clip": "Over"}]}]})"));
  engine::Animator& a = *arm.animator;
  EXPECT_EQ(a.layerCount(), 2);
  EXPECT_EQ(a.GetLayerIndex("Arms"), 1);
  EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1);  // the first layer always counts fully
  a.Advance(0.1f);
  EXPECT_NEAR(arm.lower->localEulerZ(), 30, 1e-3);
  // Only the first layer animates the scale, so the second layer's weight does not dilute it.
  EXPECT_NEAR(arm.upper->localScale().x, 2, 1e-5);
  a.SetLayerWeight(1, 0);
  a.Advance(0.1f);
  EXPECT_NEAR(arm.lower->localEulerZ(), 10, 1e-3);
  // A layer at weight 0 no longer shows in the pose but still has a current state.
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("Arms.O"));
}

TEST(AnimatorFrame, RunsInTheFrameOnScaledTimeWhileEnabled) {
  Engine eng;
  ArmRig arm = MakeArm(Parse(kArm));
  engine::Animator& a = *arm.animator;
  a.Play("Идти");
  eng.Frame(0.1);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5);
  // 0.1 of the way along a rise to 90 at 0.5 is 18 degrees.
  EXPECT_NEAR(arm.upper->localEulerZ(), 18, 1e-3);

  // Half scale turns the 0.1 s frame into 0.05 s, so 0.1 becomes 0.15.
  engine::Time::SetTimeScale(0.5f);
  eng.Frame(0.1);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.15f, 1e-5);
  // Back to full scale, because the last frame below counts on a whole 0.1 s.
  engine::Time::SetTimeScale(1);

  a.set_enabled(false);
  eng.Frame(0.1);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.15f, 1e-5);
  a.Advance(0.05f);  // by hand also while disabled
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5);
  a.set_enabled(true);
  eng.Frame(0.1);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5);
}

// Reads the arm's state in Update and LateUpdate, and plays a state from a delayed call.
class FrameOrderProbe : public engine::Component {
  ENGINE_COMPONENT(FrameOrderProbe)
 public:
  engine::Ref<engine::Animator> animator;
  // -1 means not read yet, or no animator to read; the states played here never report a negative
  // time.
  float inUpdate = -1, inLate = -1;
  void Update() override { inUpdate = Read(); }
  void LateUpdate() override { inLate = Read(); }
  void Strike() {
    if (animator) animator->Play("Удар");
  }
  static void DeclareMethods(engine::MethodTable& m) { m.Add("Strike", &FrameOrderProbe::Strike); }

 private:
  float Read() const { return animator ? animator->GetCurrentAnimatorStateInfo(0).normalizedTime : -1; }
};

TEST(AnimatorFrame, AnimatesAfterDelayedCallsAndBeforeLateUpdate) {
  Engine eng;
  ArmRig arm = MakeArm(Parse(kArm));
  auto* probe = arm.root->AddComponent<FrameOrderProbe>();
  probe->animator = arm.animator;
  // Due at 0.15 s, so the first frame, ending at 0.1, does not run it and the second, ending at
  // 0.2, does.
  probe->Invoke("Strike", 0.15f);
  eng.Frame(0.1);
  // Update still sees the time from before the animator's step, LateUpdate the time after it. If
  // the animator ran ahead of the delayed call, the last check would read 0 instead of 0.2.
  EXPECT_FLOAT_EQ(probe->inUpdate, 0);
  EXPECT_NEAR(probe->inLate, 0.1f, 1e-5);
  eng.Frame(0.1);  // the delayed call starts the strike, the animator advances it in the same frame
  EXPECT_TRUE(arm.animator->GetCurrentAnimatorStateInfo(0).IsName("Удар"));
  EXPECT_NEAR(probe->inLate, 0.2f, 1e-5);  // 0.1 s of a 0.5 s strike
}

TEST(AnimatorFrame, TheModuleAdvancesAnimatorsAndTheUpdateListHoldsNone) {
  Engine eng;
  ArmRig arm = MakeArm(Parse(kArm));
  // The animator does not ask for Update itself, yet the frame below moves the arm, so its step
  // comes from elsewhere in the frame. A frame of zero length is enough to write the pose.
  EXPECT_EQ(arm.animator->CallbackMask() & engine::Component::kUpdate, 0u);
  arm.animator->Play("Идти", 0, 0.25f);
  eng.Frame(0);
  EXPECT_NEAR(arm.upper->localEulerZ(), 45, 1e-3);
}

TEST(AnimatorFrame, DestroyingTheAnimatorLeavesTheLastPose) {
  Engine eng;
  ArmRig arm = MakeArm(Parse(kArm));
  arm.animator->Play("Идти", 0, 0.25f);
  eng.Frame(0);
  EXPECT_NEAR(arm.upper->localEulerZ(), 45, 1e-3);
  engine::Destroy(arm.animator);
  // A living animator would move on to 0.35 after one frame and turn the arm to 63 degrees, so 45
  // shows that it has stopped without resetting the pose.
  eng.Frame(0.1);
  eng.Frame(0.1);
  EXPECT_NEAR(arm.upper->localEulerZ(), 45, 1e-3);
}

TEST(AnimatorFrame, OffScreenAnimatorsWaitUnlessTheyAnimateOffScreen) {
  Engine eng;
  ArmRig arm = MakeArm(Parse(kArm));
  bool seen = false;
  // The test captures the flag by reference, so flipping it later changes the answer without
  // registering again.
  eng.GetModule<engine::AnimationModule>().SetVisibilityTest([&](const engine::GameObject&) { return seen; });
  arm.animator->Play("Идти");
  eng.Frame(0.1);  // animates off screen by default
  arm.animator->set_animateWhenOffScreen(false);
  eng.Frame(0.1);
  EXPECT_NEAR(arm.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5);
  seen = true;
  eng.Frame(0.1);
  // Time spent waiting is not made up: of three frames only the first and the last count, which
  // gives 0.2 and not 0.3.
  EXPECT_NEAR(arm.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5);
}

TEST(AnimatorFrame, ACopyAnimatesItsOwnTree) {
  Engine eng;
  ArmRig arm = MakeArm(Parse(kArm));
  arm.animator->Play("Идти", 0, 0.25f);
  // Writes the 45 degree pose into the original before it is copied.
  arm.animator->Advance(0);
  engine::GameObject* copy = engine::Instantiate(arm.root);
  auto* ca = copy->GetComponent<engine::Animator>();
  ASSERT_NE(ca, nullptr);
  EXPECT_EQ(ca->controller(), arm.animator->controller());
  EXPECT_TRUE(ca->GetCurrentAnimatorStateInfo(0).IsName("Стоять"));  // starts afresh
  // Stops the original, which the frame below would otherwise move on to 63 degrees.
  arm.animator->set_enabled(false);
  // 0.4 plus the frame's 0.1 s is half of Hold, 60 degrees.
  ca->Play("Держать", 0, 0.4f);
  eng.Frame(0.1);
  EXPECT_NEAR(copy->transform()->Find("Upper")->localEulerZ(), 60, 1e-3);
  EXPECT_NEAR(arm.upper->localEulerZ(), 45, 1e-3);  // the original is untouched
}

}  // namespace
