// Start, wear-down and activation of damage areas: order, restoring, and reactions that destroy
// things while the area activates.
#include <gtest/gtest.h>

#include <memory>

#include "area_fixtures.h"

using namespace damagetest;
using engine::Vector2;
using Then = RecordingReaction::Then;

namespace {

// Only attaches the reaction to `go`; an area runs it once the caller has put it in that area's
// listComps. The object may be another one than the area's, and may carry several reactions.
RecordingReaction* AddReaction(engine::GameObject* go, const std::string& label, Then then = Then::Stay) {
  auto* r = go->AddComponent<RecordingReaction>();
  r->label = label;
  r->then = then;
  return r;
}

// Health goes 1, 0.6, 0.2, and the third hit would take it below zero, so the area activates and
// gets its start health back. Both kinds of area are restored to 1; `reuse` decides only whether
// the area stays enabled for a fourth hit.
TEST_F(AreaTest, ThreeHitsOfFourTenthsActivateOnTheThird) {
  for (bool reuse : {false, true}) {
    SCOPED_TRACE(reuse ? "reuse" : "one use");
    Journal().clear();
    game::AreaDamage* area = MakeArea();
    area->reuse = reuse;
    auto* r = AddReaction(area->gameObject(), "r");
    area->listComps = {r};
    eng.Frame(0.02);  // start: startHealth = 1

    EXPECT_TRUE(area->HitTestPoint({0, 0}, 0.4f));
    EXPECT_TRUE(area->HitTestPoint({0, 0}, 0.4f));
    EXPECT_EQ(r->activations, 0);
    // Taking 0.4f away twice leaves a small float error, hence the tolerance.
    EXPECT_NEAR(area->health, 0.2f, 1e-6);
    EXPECT_TRUE(area->HitTestPoint({0, 0}, 0.4f));
    EXPECT_EQ(r->activations, 1);
    EXPECT_FLOAT_EQ(area->health, 1);
    EXPECT_EQ(area->enabled(), reuse);
    // A one-use area ignores further hits; a reusable one wears down again.
    EXPECT_EQ(area->HitTestPoint({0, 0}, 0.4f), reuse);
  }
}

// Up means towards the larger value on each axis, so a negative coordinate moves towards zero:
// 0.12341 becomes 0.124, but -0.12349 becomes -0.123.
TEST_F(AreaTest, StartRoundsThePositionUpToThousandths) {
  struct Case {
    Vector2 in, out;
  };
  // The values already on the grid guard against float error: if 0.127f times 1000 came out a hair
  // above 127, a bare ceiling would push it on to 0.128.
  const Case cases[] = {
      {{0.12341f, -0.12349f}, {0.124f, -0.123f}}, {{0.127f, -0.127f}, {0.127f, -0.127f}},  // already on the grid: stays
      {{0.5f, 1.0001f}, {0.5f, 1.001f}},          {{-0.0004f, 12.3456f}, {0.0f, 12.346f}},
      {{0.001f, -65.534f}, {0.001f, -65.534f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y);
    game::AreaDamage* area = MakeArea();
    area->position = c.in;
    eng.Frame(0.02);
    EXPECT_FLOAT_EQ(area->position.x, c.out.x);
    EXPECT_FLOAT_EQ(area->position.y, c.out.y);
    // Rounding -0.0004 up can give -0.0, which compares equal to 0 and passes the checks above, so
    // the sign bit is looked at separately.
    EXPECT_FALSE(std::signbit(area->position.x) && area->position.x == 0) << "no negative zero";
  }
}

// An activation before the first frame has to do the start work itself, and do it before the
// damage: startHealth is 3, the undamaged value, while health ends at 3 - 1 = 2.
TEST_F(AreaTest, FirstActivationRunsStartOnceBeforeTheEngineDoes) {
  game::AreaDamage* area = MakeArea();
  area->position = {0.0001f, 0};
  area->health = 3;
  auto* r = AddReaction(area->gameObject(), "r");
  RecordingAsset asset("asset");
  // The empty slot stands first, so a start pass that stopped at it would never reach `r`.
  area->listComps = {nullptr, r};
  area->listScriptable = {&asset};

  area->Activation(1.0f);
  EXPECT_TRUE(area->startMade());
  EXPECT_FLOAT_EQ(area->startHealth, 3);
  EXPECT_FLOAT_EQ(area->position.x, 0.001f);
  EXPECT_FLOAT_EQ(area->health, 2);

  // Puts the position off the grid again as a probe: a second start would round it back to 0.001
  // and write the start entries twice.
  area->position = {0.0001f, 0};
  eng.Frame(0.02);  // the engine's start: no second round of start work
  EXPECT_FLOAT_EQ(area->position.x, 0.0001f);
  EXPECT_FLOAT_EQ(area->startHealth, 3);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.start", "asset.start"}));
}

// No hit is needed here: an area that starts with no health left counts as worn out, and as a
// one-use area it is disabled afterwards.
TEST_F(AreaTest, HealthZeroActivatesAtStart) {
  game::AreaDamage* area = MakeArea();
  area->health = 0;
  auto* r = AddReaction(area->gameObject(), "r");
  area->listComps = {r};
  eng.Frame(0.02);
  EXPECT_EQ(r->activations, 1);
  EXPECT_FALSE(area->enabled());
  EXPECT_FLOAT_EQ(area->health, 0);  // restored to its start health, which is 0
}

TEST_F(AreaTest, ActivationOrderAndRestoreWithEmptySlots) {
  game::AreaDamage* area = MakeArea();
  auto* watcher = area->gameObject()->AddComponent<Watcher>();
  auto* first = AddReaction(area->gameObject(), "first");
  // This reaction sits on another object, since a listed reaction needn't share the area's object.
  auto* second = AddReaction(engine::GameObject::Create("Other"), "second");
  RecordingAsset assetA("assetA"), assetB("assetB");
  area->listComps = {first, nullptr, second};
  // An empty asset slot is skipped like an empty component slot.
  area->listScriptable = {&assetA, nullptr, &assetB};
  area->AddListener(watcher, &Watcher::OnArea);
  eng.Frame(0.02);
  // Drops the start entries written during the frame, so the journal below holds the activation
  // alone.
  Journal().clear();

  area->Activation();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"watcher.area", "first.activation", "second.activation",
                                                 "assetA.activation", "assetB.activation"}));
  // Reactions see the area worn to zero and still enabled; restoring comes last.
  EXPECT_FLOAT_EQ(first->healthSeen, 0);
  // Read from the last component in the list: a one-use area must not be disabled until its
  // reactions have run.
  EXPECT_TRUE(second->enabledSeen);
  EXPECT_FLOAT_EQ(area->health, 1);
  EXPECT_FALSE(area->enabled());
}

// Activation with an amount still wears down a disabled area, to 0 and not to -4, but holds the
// reactions back. Enabling alone isn't tested as a trigger; the following call with 0 damage finds
// the health at zero and activates.
TEST_F(AreaTest, DisabledAreaWornToZeroActivatesWhenEnabledAgain) {
  game::AreaDamage* area = MakeArea();
  auto* r = AddReaction(area->gameObject(), "r");
  area->listComps = {r};
  eng.Frame(0.02);
  area->set_enabled(false);
  area->Activation(5.0f);
  EXPECT_EQ(r->activations, 0);
  EXPECT_FLOAT_EQ(area->health, 0);
  area->set_enabled(true);
  area->Activation(0.0f);
  EXPECT_EQ(r->activations, 1);
  EXPECT_FLOAT_EQ(area->health, 1);
}

// The area is destroyed along with its limb by the second of four reactions, so the activation has
// to carry on without relying on the area or on the list slots still being alive. `self`, `cut`
// and `last` sit on the torso and so survive the cutting of the limb.
TEST_F(AreaTest, ReactionsThatDestroyThingsDuringActivation) {
  game::AreaDamage* area = MakeArea("Limb");
  auto* other = engine::GameObject::Create("Torso");
  auto* selfKiller = AddReaction(other, "self", Then::DestroySelf);
  auto* limbCutter = AddReaction(other, "cut", Then::DestroyAreaObject);
  auto* onLimb = AddReaction(area->gameObject(), "onLimb");
  auto* last = AddReaction(other, "last");
  RecordingAsset asset("asset");
  area->listComps = {selfKiller, limbCutter, onLimb, last};
  area->listScriptable = {&asset};
  // The raw pointer can't show that its area was destroyed; the reference reads null from then on.
  engine::Ref<game::AreaDamage> areaRef(area);
  eng.Frame(0.02);
  Journal().clear();

  area->Activation();
  // The reaction on the destroyed limb is skipped; the rest still run, in order.
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"self.activation", "cut.activation", "last.activation", "asset.activation"}));
  EXPECT_TRUE(areaRef.IsNull());
  // Has to be checked before the next frame, which frees the destroyed component that `selfKiller`
  // still points to.
  EXPECT_EQ(engine::Ref<RecordingReaction>(selfKiller), nullptr);
  eng.Frame(0.02);  // frees; nothing dangles
  EXPECT_EQ(last->activations, 1);
  (void)onLimb;
}

// The reaction calls Activation on its own area while that area is at zero health. Without a guard
// against re-entry, each call would run the reaction again without end.
TEST_F(AreaTest, ReactionActivatingItsAreaAgainRunsOnce) {
  game::AreaDamage* area = MakeArea();
  area->reuse = true;
  auto* r = AddReaction(area->gameObject(), "r", Then::ActivateAreaAgain);
  area->listComps = {r};
  eng.Frame(0.02);
  area->Activation();
  EXPECT_EQ(r->activations, 1);
  EXPECT_FLOAT_EQ(area->health, 1);
  EXPECT_TRUE(area->enabled());
}

TEST_F(AreaTest, NamedGroupsStayOnTheSameObject) {
  auto* body = engine::GameObject::Create("Body");
  auto* child = engine::GameObject::Create("Child", body->transform());
  // Gives each area a reaction of its own, labelled with object and area name, so the journal
  // tells which areas ran. The two legs of the body share a label and show up as the same entry
  // twice.
  auto add = [](engine::GameObject* go, const std::string& name) {
    auto* a = go->AddComponent<game::AreaDamage>();
    a->areaName = name;
    auto* r = go->AddComponent<RecordingReaction>();
    r->label = go->name() + "." + name;
    a->listComps = {r};
    a->reuse = true;
    return a;
  };
  game::AreaDamage* leg1 = add(body, "leg");
  add(body, "leg");
  game::AreaDamage* arm = add(body, "arm");
  game::AreaDamage* childLeg = add(child, "leg");
  eng.Frame(0.02);

  Journal().clear();
  // Called through the arm, yet the arm itself doesn't run: the name picks the areas, and the
  // search covers the arm's object without going down to the child.
  arm->Activation(std::string_view("leg"));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Body.leg.activation", "Body.leg.activation"}));

  Journal().clear();
  // Given an object, the call reaches the leg there and leaves both legs of the body alone, even
  // the one it was called on.
  leg1->Activation(child);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Child.leg.activation"}));

  leg1->Disable("arm");
  EXPECT_FALSE(arm->enabled());
  EXPECT_TRUE(leg1->enabled());
  leg1->Enable("arm");
  EXPECT_TRUE(arm->enabled());

  // Taken before the call, so that they can tell afterwards which areas outlived it.
  engine::Ref<game::AreaDamage> armRef(arm), childRef(childLeg);
  arm->Destroy("leg");
  // Three areas less the two legs leaves the arm. `leg1` is one of those destroyed and must not be
  // used from here on.
  EXPECT_EQ(body->GetComponents<game::AreaDamage>().size(), 1u);
  EXPECT_FALSE(armRef.IsNull());
  EXPECT_FALSE(childRef.IsNull());
}

// A number is damage, 5 - 2 = 3, while a name, an object or no argument activates in one call
// whatever health is left. `reuse` keeps the leg enabled between these calls.
TEST_F(AreaTest, NamedMethodsDispatchOnTheArgument) {
  auto* body = engine::GameObject::Create("Body");
  auto* leg = body->AddComponent<game::AreaDamage>();
  leg->areaName = "leg";
  leg->health = 5;
  auto* r = body->AddComponent<RecordingReaction>();
  leg->listComps = {r};
  leg->reuse = true;
  eng.Frame(0.02);

  EXPECT_TRUE(leg->CallMethod("Activation", 2.0f));
  EXPECT_FLOAT_EQ(leg->health, 3);
  EXPECT_TRUE(leg->CallMethod("Activation", std::string("leg")));
  EXPECT_EQ(r->activations, 1);
  EXPECT_TRUE(leg->CallMethod("Activation", engine::Ref<engine::Object>(body)));
  EXPECT_EQ(r->activations, 2);
  EXPECT_TRUE(leg->CallMethod("Activation"));
  EXPECT_EQ(r->activations, 3);
  EXPECT_TRUE(leg->CallMethod("Disable", std::string("leg")));
  EXPECT_FALSE(leg->enabled());
}

TEST_F(AreaTest, SceneEventPassesTheArea) {
  game::AreaDamage* area = MakeArea();
  area->areaName = "leg";
  area->reuse = true;
  auto* r = AddReaction(area->gameObject(), "r");
  area->listComps = {r};
  game::AreaDamageEvent ev;
  ev.AddPersistent(area, "Activation");  // gets the event's area as its object argument
  // No frame has run yet, so this is also the area's first activation, with its start work still
  // to do.
  ev.Invoke(area);
  EXPECT_EQ(r->activations, 1);
}

// The copy takes the health as it stands, 2 - 0.5 = 1.5, but not the listener or the mark that the
// start was made, so it goes through a start of its own.
TEST_F(AreaTest, CopiesTakeSettingsNotRunTimeState) {
  auto* tmpl = engine::GameObject::CreateTemplate("Limb");
  auto* area = tmpl->AddComponent<game::AreaDamage>();
  auto* r = tmpl->AddComponent<RecordingReaction>();
  area->listComps = {r};
  area->health = 2;
  auto* watcher = engine::GameObject::Create("W")->AddComponent<Watcher>();
  area->AddListener(watcher, &Watcher::OnArea);
  // Without this the template would not have started either, and the check of the copy's startMade
  // would prove nothing.
  area->Activation(0.5f);  // starts the template's area

  auto* copy = engine::Instantiate(tmpl);
  auto* copyArea = copy->GetComponent<game::AreaDamage>();
  auto* copyReaction = copy->GetComponent<RecordingReaction>();
  EXPECT_FALSE(copyArea->startMade());
  EXPECT_TRUE(copyArea->activationListeners().empty());
  EXPECT_FLOAT_EQ(copyArea->health, 1.5f);
  ASSERT_EQ(copyArea->listComps.size(), 1u);
  // The slot must point to the copy's own reaction; one still naming the template's would make a
  // hit on the copy set off the template.
  EXPECT_EQ(copyArea->listComps[0].Get(), copyReaction);
}

}  // namespace
