// Area callbacks, typed reaction listeners, list queries, the text form and the debugging watcher.
#include <gtest/gtest.h>

#include "area_fixtures.h"
#include "damage/animation_area_damage.h"
#include "damage/component_area_debug.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

using namespace damagetest;

namespace {

// AddListener treats the list as a whole: when its sole entry equals the new callback, that entry
// is replaced, otherwise the new one is appended. One activation after two equal registrations
// therefore journals a single call.
TEST_F(AreaTest, AddListenerReplacesOnlyALoneEqualCallback) {
  game::AreaDamage* area = MakeArea();
  // The same area is activated twice in this test, so reuse is set before the first activation.
  area->reuse = true;
  auto* w = area->gameObject()->AddComponent<Watcher>();
  area->AddListener(w, &Watcher::OnArea);
  area->AddListener(w, &Watcher::OnArea);  // the list is just this one: replaced, still once
  area->Activation();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"watcher.area"}));

  Journal().clear();
  // The list now holds OnArea and OnOtherArea. With two entries, the next OnArea is appended
  // without looking for its equal, so the activation makes three calls, in the order they were
  // registered.
  area->AddListener(w, &Watcher::OnOtherArea);
  area->AddListener(w, &Watcher::OnArea);  // not alone any more: appended again
  area->Activation();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"watcher.area", "watcher.otherArea", "watcher.area"}));
}

// Registering on the area passes the callback on to the matching reactions it lists. Traced for
// one reaction: OnReaction twice leaves one entry, OnReactionAgain makes two, and the last
// OnReaction moves behind it, giving again, saw.
TEST_F(AreaTest, AddComponentListenerLeavesEachCallbackOnceAtTheEnd) {
  game::AreaDamage* area = MakeArea();
  area->reuse = true;
  auto* go = area->gameObject();
  auto* a = go->AddComponent<RecordingReaction>();
  a->label = "a";
  auto* b = go->AddComponent<RecordingReaction>();
  b->label = "b";
  auto* other = go->AddComponent<OtherReaction>();
  // The null and the OtherReaction stand between the two matching entries on purpose: registration
  // has to step over both and still reach b.
  area->listComps = {a, nullptr, other, b};
  auto* w = go->AddComponent<Watcher>();

  area->AddComponentListener(w, &Watcher::OnReaction);
  area->AddComponentListener(w, &Watcher::OnReaction);
  area->AddComponentListener(w, &Watcher::OnReactionAgain);
  area->AddComponentListener(w, &Watcher::OnReaction);  // moves to the end
  // Four registrations leave two entries, since an equal callback is removed before it is added at
  // the end. The OtherReaction below gets none because its type does not fit the callback's
  // parameter.
  EXPECT_EQ(a->onActivationListener->size(), 2u);
  EXPECT_TRUE(other->onActivationListener->empty());
  eng.Frame(0.02);
  // Cleared after the frame, so that only what the activation itself records is compared.
  Journal().clear();

  // Reactions run in list order, and each one's listeners are called right after its own
  // activation, before the next reaction starts. The null entry is passed over.
  area->Activation();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.activation", "watcher.again.a", "watcher.saw.a", "other.activation",
                                                 "b.activation", "watcher.again.b", "watcher.saw.b"}));
}

// A type derived from the listed asset's type. It shows that a query for the derived type does not
// accept an object of the base type.
class Asset2 : public RecordingAsset {
 public:
  Asset2() : RecordingAsset("asset2") {}
};

TEST_F(AreaTest, ListQueriesByType) {
  game::AreaDamage* area = MakeArea();
  auto* go = area->gameObject();
  auto* other = go->AddComponent<OtherReaction>();
  auto* r1 = go->AddComponent<RecordingReaction>();
  auto* r2 = go->AddComponent<RecordingReaction>();
  RecordingAsset asset("asset");
  // Components and scriptable assets sit in two lists, and the same typed queries have to search
  // both. The leading null must not end or break the search.
  area->listComps = {nullptr, other, r1, r2};
  area->listScriptable = {&asset};

  // The first match in list order wins: r1 stands before r2, and other is skipped for its type.
  // Asked for the base ComponentArea, the same search stops earlier, at other.
  EXPECT_EQ(area->GetAreaComponent<RecordingReaction>(), r1);
  EXPECT_EQ(area->GetAreaComponent<game::ComponentArea>(), other);
  EXPECT_EQ(area->GetAreaComponent<RecordingAsset>(), &asset);
  EXPECT_EQ(area->GetAreaComponent<Asset2>(), nullptr);
  EXPECT_TRUE(area->ComponentInList<RecordingAsset>());
  EXPECT_FALSE(area->ComponentInList<Asset2>());

  // IsConnected goes by identity, not by type: r2 is found although r1 of the same type stands
  // before it, and an Asset2 that is not in the list is not connected.
  EXPECT_TRUE(area->IsConnected(r2));
  EXPECT_TRUE(area->IsConnected(&asset));
  Asset2 unlisted;
  EXPECT_FALSE(area->IsConnected(&unlisted));
  // The component list does hold a null entry, yet asking for null must answer false and not match
  // that entry. The cast picks the overload for components.
  EXPECT_FALSE(area->IsConnected(static_cast<game::ComponentArea*>(nullptr)));
}

TEST_F(AreaTest, ConnectedAreaIsTheOneListingTheComponent) {
  auto* body = engine::GameObject::Create("Body");
  auto* first = body->AddComponent<game::AreaDamage>();
  auto* second = body->AddComponent<game::AreaDamage>();
  auto* listed = body->AddComponent<RecordingReaction>();
  auto* unlisted = body->AddComponent<RecordingReaction>();
  // Of the two areas on the body only second lists the reaction, while the reaction's own pointer
  // is set to first. GetConnectedArea therefore has to look through the object's areas and cannot
  // simply return its pointer.
  second->listComps = {listed};
  listed->area = first;  // any area of that object will do
  unlisted->area = first;
  EXPECT_EQ(listed->GetConnectedArea(), second);
  EXPECT_EQ(unlisted->GetConnectedArea(), nullptr);
  // With its area pointer left unset there is no object to search from, and the answer is null
  // instead of a crash.
  auto* noArea = body->AddComponent<RecordingReaction>();
  EXPECT_EQ(noArea->GetConnectedArea(), nullptr);
}

TEST_F(AreaTest, ToStringText) {
  struct Case {
    const char* object;
    const char* areaName;
    engine::Vector2 position;
    float radius;
    const char* text;
  };
  // The rows pin down the number format. Negative zero prints as 0, and an empty area name leaves
  // just the colon. Small values stay in plain decimals at 0.0001 and 0.00001 but take an exponent
  // at 1e-07; large ones are written out at 10000000 and take an exponent at -2.5e+20.
  const Case cases[] = {
      {"Head", "eye", {0.124f, -0.123f}, 0.5f, "Head.AreaDamage(eye:0.124;-0.123 [0.5])"},
      {"Leg", "", {1, 0}, 2, "Leg.AreaDamage(:1;0 [2])"},
      {"Arm", "hand", {-0.0f, 1250.5f}, 0.0001f, "Arm.AreaDamage(hand:0;1250.5 [0.0001])"},
      {"Arm", "tiny", {1e-7f, 0.1f}, 0.3333333f, "Arm.AreaDamage(tiny:1e-07;0.1 [0.3333333])"},
      {"Arm", "huge", {-2.5e20f, 1e7f}, 1e-5f, "Arm.AreaDamage(huge:-2.5e+20;10000000 [0.00001])"},
  };
  for (const Case& c : cases) {
    game::AreaDamage* area = MakeArea(c.object, c.radius);
    area->areaName = c.areaName;
    area->position = c.position;
    EXPECT_EQ(area->ToString(), c.text);
  }
}

// Each case wakes a new watcher on its own object, activates both areas once, and compares the log
// lines in activation order, head before leg.
TEST_F(AreaTest, DebugWatcherLogsTheAreasItWatches) {
  auto* body = engine::GameObject::Create("Body");
  auto* head = body->AddComponent<game::AreaDamage>();
  head->areaName = "head";
  auto* leg = body->AddComponent<game::AreaDamage>();
  leg->areaName = "leg";
  leg->events = {"lower"};

  struct Case {
    const char* group;
    bool enabled;
    std::vector<std::string> logged;
  };
  // An empty group accepts every area of the watched object. Otherwise the text may match the
  // object's name, as Body does for both areas, or one of an area's events, as lower does for leg
  // alone. A disabled watcher logs nothing even when its group matches.
  const std::vector<Case> cases = {
      {"",
       true,
       {"ComponentAreaTest:Body.AreaDamage(head:0;0 [0.5])", "ComponentAreaTest:Body.AreaDamage(leg:0;0 [0.5])"}},
      {"Body",
       true,
       {"ComponentAreaTest:Body.AreaDamage(head:0;0 [0.5])", "ComponentAreaTest:Body.AreaDamage(leg:0;0 [0.5])"}},
      {"lower", true, {"ComponentAreaTest:Body.AreaDamage(leg:0;0 [0.5])"}},
      {"lower", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    // Both areas serve all four cases, so reuse is set again before each round of activations.
    head->reuse = leg->reuse = true;
    // Built inactive so its settings are in place when it wakes.
    auto* holder = engine::GameObject::Create("Test");
    holder->SetActive(false);
    auto* watcher = holder->AddComponent<game::ComponentAreaTest>();
    // Just one area is named here, but the cases with an empty group expect head too: the
    // reference leads to the object, whose areas are then watched.
    watcher->objectAreas = leg;
    watcher->areaNameOrGroup = c.group;
    watcher->set_enabled(c.enabled);
    holder->SetActive(true);

    // Capturing starts once the watcher is awake, so the comparison covers the two activations and
    // not the setup.
    engine::LogCapture log;
    head->Activation();
    leg->Activation();
    std::vector<std::string> got;
    for (const auto& line : log.lines()) got.push_back(line.text);
    EXPECT_EQ(got, c.logged);
    // The frame lets the destruction take effect before the next case; a watcher left over from
    // this one would add its lines to the next log.
    engine::Destroy(holder);
    eng.Frame(0.02);
  }
}

TEST_F(AreaTest, DebugWatcherFollowsTheWatchedObject) {
  auto* body = engine::GameObject::Create("Body");
  auto* area = body->AddComponent<game::AreaDamage>();
  auto* holder = engine::GameObject::Create("Test");
  holder->SetActive(false);
  auto* watcher = holder->AddComponent<game::ComponentAreaTest>();
  watcher->objectAreas = area;
  holder->SetActive(true);
  // The body moves after the watcher has woken, so a position copied once at wake would still be
  // 0;0. The expected value has to come from the frame's update.
  body->transform()->SetLocalPosition({4, -2});
  eng.Frame(0.02);
  EXPECT_EQ(watcher->position, (engine::Vector2{4, -2}));
}

// Records the calls an area animation makes on the zombie.
class FakeZombie : public game::IAnimationAreaZombie {
 public:
  // One entry per call, in call order: the method's name, then a colon and the state name where
  // the method takes one.
  std::vector<std::string> calls;
  void AnimatorPlay(const std::string& s) override { calls.push_back("AnimatorPlay:" + s); }
  void AnimatorPlayInMove(const std::string& s) override { calls.push_back("AnimatorPlayInMove:" + s); }
  void AnimatorPlayStand(const std::string& s) override { calls.push_back("AnimatorPlayStand:" + s); }
  void SwitchBreakLeg(const std::string& s) override { calls.push_back("SwitchBreakLeg:" + s); }
  void SwitchMoveBreakLeg() override { calls.push_back("SwitchMoveBreakLeg"); }
  void SwitchMoveLame() override { calls.push_back("SwitchMoveLame"); }
};

TEST(AnimationAreaDamageTest, PlayStateDispatch) {
  using M = game::AnimationAreaDamage::MethodToPlay;
  struct Case {
    M method;
    std::vector<std::string> calls;
  };
  // Two rows are not plain forwarding. SwitchMoveBreakLeg makes two calls, the switch first and
  // then the state played standing, while SwitchMoveLame leaves the state name unused. The value 9
  // is outside the enumerators and must fall through without a call.
  const std::vector<Case> cases = {
      {M::AnimatorPlay, {"AnimatorPlay:hit"}},
      {M::AnimatorPlayInMove, {"AnimatorPlayInMove:hit"}},
      {M::AnimatorPlayStand, {"AnimatorPlayStand:hit"}},
      {M::SwitchBreakLeg, {"SwitchBreakLeg:hit"}},
      {M::SwitchMoveBreakLeg, {"SwitchMoveBreakLeg", "AnimatorPlayStand:hit"}},
      {M::SwitchMoveLame, {"SwitchMoveLame"}},
      {static_cast<M>(9), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    // A new zombie for each case keeps the calls of one method out of the next comparison.
    FakeZombie z;
    game::AnimationAreaDamage{"hit", c.method}.PlayState(&z);
    EXPECT_EQ(z.calls, c.calls);
  }
  game::AnimationAreaDamage noZombie{"hit", M::AnimatorPlay};
  noZombie.PlayState(nullptr);  // does nothing
}

}  // namespace
