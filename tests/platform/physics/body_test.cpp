/*
 * Drives rigid bodies through steps of 0.02 seconds and compares their poses, speeds and mass with
 * values worked out by hand. A body's pose lives both in the simulation and in the object's
 * transform, so many tests read it from both sides and ask a point query where the shape is. Tests
 * that loop over cases make a fresh engine for each one, so no body or setting carries over. The
 * rest covers refused values, collision filtering and the size a box takes from a sprite.
 */
#include <cmath>
#include <functional>
#include <optional>

#include <box2d/box2d.h>

#include "physics_fixture.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace physicstest {
namespace {

using Bodies = PhysicsTest;

// The simulation works in world space while the transform stores a pose relative to its parent.
// Turning, mirroring and stretching the parent makes a wrong conversion between the two show up in
// position or angle.
TEST_F(Bodies, PoseIsWrittenBackUnderARotatedMirroredParent) {
  world.set_gravity({0, -10});
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({3, 4});
  parent->transform()->SetLocalEulerZ(30);
  parent->transform()->SetLocalScale({-1, 2, 1});
  GameObject* child = Box("child", {5, 6}, {1, 1}, true, RigidbodyType2D::Dynamic, parent->transform());
  child->transform()->SetEulerZ(10);
  auto* rb = child->GetComponent<Rigidbody2D>();
  // 45 degrees per second for one second on top of the starting 10 gives the 55 expected below.
  // Drag is set to zero so that none of the spin is lost.
  rb->set_angularVelocity(45);
  rb->set_angularDrag(0);
  Steps(50);  // one second of free fall and spin: nothing may reset it on the way
  Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 5, 1e-3f);
  // Speed is updated before position, so n steps fall g * dt * dt * n * (n + 1) / 2: 10 * 0.0004 *
  // 1275 = 5.1. That is the factor 1.02 over the ideal 5, and the box ends near y = 0.9.
  EXPECT_NEAR(p.y, 6 - 0.5f * 10 * 1.0f * 1.02f, 0.06f);  // the first step already integrates
  EXPECT_NEAR(p.x, rb->position().x, 1e-4f);
  EXPECT_NEAR(p.y, rb->position().y, 1e-4f);
  EXPECT_NEAR(mathf::DeltaAngle(child->transform()->eulerZ(), 55), 0, 0.05f);
  EXPECT_NEAR(mathf::DeltaAngle(rb->rotation(), 55), 0, 0.05f);
  // The shape is where the body is.
  EXPECT_EQ(Physics2D::OverlapPoint(Vector2(p)), child->GetComponent<Collider2D>());
  // The starting point must now be empty, which shows that the shape moved and was not left
  // behind.
  EXPECT_EQ(Physics2D::OverlapPoint({5, 6}), nullptr);
}

// A child's world pose depends on its parent's transform. If the child were written first, the
// parent's later write would carry it away from its body.
TEST_F(Bodies, NestedBodiesWriteParentsBeforeChildren) {
  world.set_gravity({0, -10});
  GameObject* outer = Box("outer", {0, 0}, {1, 1}, true);
  GameObject* inner = Box("inner", {3, 0}, {1, 1}, true, RigidbodyType2D::Dynamic, outer->transform());
  outer->GetComponent<Rigidbody2D>()->set_velocity({1, 0});
  outer->GetComponent<Rigidbody2D>()->set_angularVelocity(90);
  inner->GetComponent<Rigidbody2D>()->set_velocity({0, 2});
  Steps(25);
  // Each moves by its own body only: the inner one is not dragged by its parent's motion.
  EXPECT_NEAR(outer->transform()->position().x, 0.5f, 1e-3f);
  // The parent moves 0.5 to the right and turns, yet the inner body has no sideways speed or spin
  // of its own, so its x stays 3 and its angle 0.
  EXPECT_NEAR(inner->transform()->position().x, 3, 1e-3f);
  EXPECT_NEAR(inner->transform()->position().y, inner->GetComponent<Rigidbody2D>()->position().y, 1e-4f);
  EXPECT_NEAR(mathf::DeltaAngle(inner->transform()->eulerZ(), 0), 0, 0.01f);
}

// The simulation does not move a sleeping or static body, but its transform still hangs under a
// moving parent. Its local pose has to be recomputed all the same, or the object would drift away
// from its body.
TEST_F(Bodies, ARestingBodyKeepsItsOwnPoseWhileTheBodyAboveItFalls) {
  struct Case {
    const char* what;
    RigidbodyType2D type;
    bool bodyAboveAddedLast;
  };
  const Case cases[] = {
      {"asleep", RigidbodyType2D::Dynamic, false},
      {"static", RigidbodyType2D::Static, false},
      {"asleep before the body above it exists", RigidbodyType2D::Dynamic, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The objects made below and the static query belong to this engine, not to the one in the
    // fixture.
    Engine local;
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<BoxCollider2D>();
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetPosition({4, 1});
    child->transform()->SetEulerZ(30);
    auto* rb = child->AddComponent<Rigidbody2D>();
    rb->set_bodyType(c.type);
    child->AddComponent<BoxCollider2D>();
    if (c.bodyAboveAddedLast) {
      // Sync creates the simulation body without taking a step. The child's body is then older
      // than its parent's, so the order of creation no longer matches the order of the hierarchy.
      local.GetModule<PhysicsWorld2D>().Sync();  // its simulation body is made first
      ASSERT_NE(rb->handle(), nullptr);
    }
    auto* carrier = parent->AddComponent<Rigidbody2D>();
    carrier->set_angularVelocity(90);
    if (c.type == RigidbodyType2D::Dynamic) rb->Sleep();
    for (int i = 0; i < 30; ++i) local.Frame(0.02);
    // Guards the checks that follow: had the parent not moved, an unmoved child would prove
    // nothing.
    ASSERT_LT(parent->transform()->position().y, -1);  // the parent fell and turned, carrying its children
    EXPECT_NEAR(child->transform()->position().x, 4, 1e-4f);
    EXPECT_NEAR(child->transform()->position().y, 1, 1e-4f);
    EXPECT_NEAR(mathf::DeltaAngle(child->transform()->eulerZ(), 30), 0, 1e-3f);
    EXPECT_NEAR(rb->position().x, 4, 1e-4f);
    EXPECT_NEAR(rb->position().y, 1, 1e-4f);
    // A static body also reports itself as sleeping, so one check serves all the cases.
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(Physics2D::OverlapPoint({4, 1}), child->GetComponent<Collider2D>());
  }
}

TEST_F(Bodies, CodeThatMovesTheTransformMovesTheBody) {
  world.set_gravity({0, 0});
  GameObject* g = Box("g", {0, 0}, {1, 1}, true);
  auto* rb = g->GetComponent<Rigidbody2D>();
  rb->set_velocity({1, 0});
  Steps(5);
  g->transform()->SetPosition({10, 10});
  g->transform()->SetEulerZ(90);
  // The step takes over the new pose first and then moves on: 10 + 1 * 0.02 = 10.02. The velocity
  // is in world space, so the turn by 90 degrees does not change its direction.
  Steps(1);
  EXPECT_NEAR(rb->position().x, 10.02f, 1e-3f);
  EXPECT_NEAR(rb->position().y, 10, 1e-3f);
  EXPECT_NEAR(mathf::DeltaAngle(rb->rotation(), 90), 0, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);  // a teleport keeps the motion
}

TEST_F(Bodies, MassKeepsTheCentreAndScalesInertiaAndSurvivesAResize) {
  world.set_gravity({0, 0});
  GameObject* g = GameObject::Create("g");
  auto* rb = g->AddComponent<Rigidbody2D>();
  auto* box = g->AddComponent<BoxCollider2D>();
  box->set_size({1, 2});
  box->set_offset({1, 0});
  // Mass comes from area at a density of 1, so the 1 x 2 box weighs 2. It can be read right after
  // the collider changes, with no step run.
  EXPECT_NEAR(rb->mass(), 2, 1e-4f);
  float inertia = rb->inertia();
  // Inertia is mass * (w * w + h * h) / 12 = 2 * 5 / 12, about 0.833. It is taken about the centre
  // of mass, so the box's offset of 1 adds nothing.
  EXPECT_NEAR(inertia, 2 * (1 + 4) / 12.0f, 1e-3f);
  EXPECT_NEAR(rb->centerOfMass().x, 1, 1e-5f);
  // Three times the mass gives three times the inertia, 2.5, and the centre stays where the shape
  // put it.
  rb->set_mass(6);
  EXPECT_NEAR(rb->mass(), 6, 1e-5f);
  EXPECT_NEAR(rb->inertia(), inertia * 3, 1e-3f);
  EXPECT_NEAR(rb->centerOfMass().x, 1, 1e-5f);
  g->transform()->SetEulerZ(90);
  Steps(1);
  // The local centre (1, 0) turned by 90 degrees about the body's origin lands on (0, 1).
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0, 1e-3f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 1, 1e-3f);
  // A run-time resize rebuilds the shape; the set mass and the new centre apply.
  box->set_size({2, 2});
  box->set_offset({0, 0});
  EXPECT_NEAR(rb->mass(), 6, 1e-5f);
  EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-5f);
  // A 2 x 2 box of mass 6 has 6 * (4 + 4) / 12 = 4. The set mass wins over the new area until
  // automatic mass is turned on, which then gives 2 * 2 = 4.
  EXPECT_NEAR(rb->inertia(), 6 * 8 / 12.0f, 1e-3f);
  // The point lies near the corner of the new box, whose half size is 1, and outside the old one.
  // The query finds the rebuilt shape without a step.
  EXPECT_TRUE(Physics2D::OverlapPoint(rb->position() + Vector2{0.9f, 0.9f}));
  rb->set_useAutoMass(true);
  EXPECT_NEAR(rb->mass(), 4, 1e-4f);
}

struct PushCase {
  const char* what;
  ForceMode2D mode;
  Vector2 force;
  // Without a point the push goes through AddForce, which causes no spin.
  std::optional<Vector2> at;  // world point, or the centre
  float torque;
  Vector2 velocity;  // after one step
  float spin;        // degrees per second after one step
};

// Force mode spreads a push over one step, so 10 on mass 2 gives 10 / 2 * 0.02 = 0.1. Impulse mode
// applies it whole and gives 5. Pushing right at 0.5 above the centre gives an angular impulse of
// -0.5, which is clockwise: -0.5 / 0.833 = -0.6 radians, about -34 degrees per second.
TEST_F(Bodies, ForcesAndImpulsesInBothModes) {
  // A 2 x 1 box of mass 2 at the origin, no gravity: I = 2 * (4 + 1) / 12.
  const float inertia = 2 * 5 / 12.0f;
  const float dt = 0.02f;
  const PushCase cases[] = {
      {"force acts over one step", ForceMode2D::Force, {10, 0}, std::nullopt, 0, {10 / 2.0f * dt, 0}, 0},
      {"impulse changes momentum at once", ForceMode2D::Impulse, {10, 0}, std::nullopt, 0, {5, 0}, 0},
      {"impulse above the centre also spins",
       ForceMode2D::Impulse,
       {1, 0},
       Vector2{0, 0.5f},
       0,
       {0.5f, 0},
       -0.5f / inertia * mathf::kRad2Deg},
      {"torque impulse", ForceMode2D::Impulse, {0, 0}, std::nullopt, 2, {0, 0}, 2 / inertia * mathf::kRad2Deg},
      {"torque force", ForceMode2D::Force, {0, 0}, std::nullopt, 2, {0, 0}, 2 / inertia * dt * mathf::kRad2Deg},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.what);
    Engine local;
    local.GetModule<PhysicsWorld2D>().set_gravity({0, 0});
    GameObject* g = GameObject::Create("g");
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->set_angularDrag(0);
    g->AddComponent<BoxCollider2D>()->set_size({2, 1});
    if (c.at)
      rb->AddForceAtPosition(c.force, *c.at, c.mode);
    else if (c.force.SqrMagnitude() > 0)
      rb->AddForce(c.force, c.mode);
    if (c.torque != 0) rb->AddTorque(c.torque, c.mode);
    local.Frame(dt);
    EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity(), c.spin, 1e-2f);
    // Forces are cleared after the step that used them. If they stayed, the first case would reach
    // 0.2 here instead of remaining at 0.1.
    local.Frame(dt);
    if (c.mode == ForceMode2D::Force) {
      EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-4f) << "a force lasts one step";
    }
  }
}

// One NaN or infinity inside the solver would spread to whatever the body touches, so the setters
// and force calls must stop it at the door. Each refusal leaves the old value in place and logs
// one warning that names the property and the object.
TEST_F(Bodies, NonFiniteValuesAreRefusedWithAWarning) {
  GameObject* g = Box("crate", {1, 2}, {1, 1}, true);
  auto* rb = g->GetComponent<Rigidbody2D>();
  rb->set_velocity({3, 0});
  // Joints to the world that all agree on holding the crate where it is.
  auto* friction = g->AddComponent<FrictionJoint2D>();
  auto* distance = g->AddComponent<DistanceJoint2D>();
  auto* spring = g->AddComponent<SpringJoint2D>();
  auto* fixed = g->AddComponent<FixedJoint2D>();
  fixed->set_frequency(5);
  fixed->set_dampingRatio(0.5f);
  world.Sync();  // the joints are made and measure their lengths
  // The distance joints take their lengths from the poses when they are made, so the values are
  // saved here to compare with after the refused calls.
  const float length = distance->distance(), springLength = spring->distance();
  const float nan = std::nanf("");
  const float inf = INFINITY;
  struct Refused {
    const char* what;  // the value the warning names
    std::function<void()> call;
  };
  const Vector2 nanX{nan, 0}, nanY{0, nan}, infX{inf, 0}, infXY{inf, inf}, push{1, 0};
  const Refused cases[] = {
      {"Rigidbody2D.velocity", [&] { rb->set_velocity(nanX); }},
      {"Rigidbody2D.angularVelocity", [&] { rb->set_angularVelocity(inf); }},
      {"Rigidbody2D.position", [&] { rb->set_position(nanY); }},
      {"Rigidbody2D.rotation", [&] { rb->set_rotation(nan); }},
      {"Rigidbody2D.AddForce", [&] { rb->AddForce(infX); }},
      {"Rigidbody2D.AddForce", [&] { rb->AddForce(nanY, ForceMode2D::Impulse); }},
      {"Rigidbody2D.AddForceAtPosition", [&] { rb->AddForceAtPosition(push, nanX); }},
      {"Rigidbody2D.AddTorque", [&] { rb->AddTorque(nan); }},
      {"Rigidbody2D.MovePosition", [&] { rb->MovePosition(infXY); }},
      {"Rigidbody2D.mass", [&] { rb->set_mass(nan); }},
      {"Rigidbody2D.gravityScale", [&] { rb->set_gravityScale(inf); }},
      {"FrictionJoint2D.maxForce", [&] { friction->set_maxForce(nan); }},
      {"FrictionJoint2D.maxTorque", [&] { friction->set_maxTorque(inf); }},
      {"DistanceJoint2D.distance", [&] { distance->set_distance(nan); }},
      {"SpringJoint2D.distance", [&] { spring->set_distance(-inf); }},
      {"SpringJoint2D.frequency", [&] { spring->set_frequency(nan); }},
      {"SpringJoint2D.dampingRatio", [&] { spring->set_dampingRatio(inf); }},
      {"FixedJoint2D.frequency", [&] { fixed->set_frequency(inf); }},
      {"FixedJoint2D.dampingRatio", [&] { fixed->set_dampingRatio(nan); }},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so the count of one covers just the call under test.
    LogCapture log;
    c.call();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text, std::string(c.what) + " on 'crate' was refused: the value is not finite");
  }
  // The friction and spring values compared below were never set by this test, so they must still
  // be the defaults. The fixed joint keeps the 5 and 0.5 it was given above.
  EXPECT_EQ(rb->velocity(), (Vector2{3, 0}));
  EXPECT_EQ(rb->position(), (Vector2{1, 2}));
  EXPECT_EQ(friction->maxForce(), 1);
  EXPECT_EQ(friction->maxTorque(), 1);
  EXPECT_EQ(distance->distance(), length);
  EXPECT_EQ(spring->distance(), springLength);
  EXPECT_EQ(spring->frequency(), 1);
  EXPECT_EQ(spring->dampingRatio(), 0);
  EXPECT_EQ(fixed->frequency(), 5);
  EXPECT_EQ(fixed->dampingRatio(), 0.5f);
  // A bad force would not show in the getters until it is integrated, so one step is needed to
  // prove that nothing got through.
  Steps(1);
  EXPECT_TRUE(rb->position().IsFinite());
  EXPECT_TRUE(std::isfinite(rb->mass()));
  for (Joint2D* j : std::initializer_list<Joint2D*>{friction, distance, spring, fixed}) EXPECT_TRUE(j->IsLive());
}

TEST_F(Bodies, ABodyWhoseStateWentNonFiniteIsPutBackToItsLastGoodPose) {
  GameObject* g = Box("crate", {1, 2}, {1, 1}, true);
  auto* rb = g->GetComponent<Rigidbody2D>();
  Steps(3);
  Vector2 good = rb->position();
  // What a solver blow-up leaves behind, past every checked entry point.
  rb->handle()->SetLinearVelocity({NAN, 0});
  LogCapture log;
  Steps(1);
  // One warning for the whole event. The body returns to the pose from before the bad step, with
  // its velocity cleared, so this step brings no movement.
  EXPECT_EQ(log.Count("non-finite"), 1);
  EXPECT_NEAR(rb->position().x, good.x, 1e-5f);
  EXPECT_NEAR(rb->position().y, good.y, 1e-5f);
  EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));
  EXPECT_TRUE(g->transform()->position().IsFinite());
  Steps(1);
  EXPECT_LT(rb->position().y, good.y);  // and it falls on from there
}

TEST_F(Bodies, TypesSimulatedFlagSleepAndMovePosition) {
  Floor();
  GameObject* g = Box("g", {0, 5}, {1, 1}, true);
  auto* rb = g->GetComponent<Rigidbody2D>();
  rb->set_simulated(false);
  Steps(10);
  EXPECT_NEAR(rb->position().y, 5, 1e-5f);
  // Switching simulation off takes the shape out of the world as well as stopping the fall.
  // Switching it on again restores both, as the next lines check.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);  // not simulated: not in queries either
  rb->set_simulated(true);
  Steps(1);
  EXPECT_LT(rb->position().y, 5);
  EXPECT_EQ(Physics2D::OverlapPoint(rb->position()), g->GetComponent<Collider2D>());

  rb->set_bodyType(RigidbodyType2D::Kinematic);
  // A kinematic body keeps moving at its velocity, so the speed gained in the fall is cleared
  // before the move is tested.
  rb->set_velocity({0, 0});
  rb->MovePosition({2, 3});
  // MovePosition covers the whole distance in a single step.
  Steps(1);
  EXPECT_NEAR(rb->position().x, 2, 1e-4f);
  EXPECT_NEAR(rb->position().y, 3, 1e-4f);
  EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));  // the move does not keep going
  Steps(5);
  EXPECT_NEAR(rb->position().y, 3, 1e-5f);  // kinematic: no gravity

  rb->set_bodyType(RigidbodyType2D::Dynamic);
  // Three seconds: enough to fall 2.5 units, come to rest and pass the half second of stillness
  // that Box2D wants before sleep. The box rests with its centre at half its height, 0.5.
  Steps(150);
  EXPECT_TRUE(rb->IsSleeping());  // resting on the floor
  EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
}

// A shared non-zero group outranks the layer matrix in both directions: negative blocks a
// collision that the layers allow, positive forces one that they ignore. With group 0 the layers
// decide.
TEST_F(Bodies, LayerMatrixAndGroupsDecideWhoCollides) {
  struct Case {
    const char* what;
    bool ignoreLayers;
    int group;
    bool passThrough;
  };
  const Case cases[] = {
      {"same layer collides by default", false, 0, false},
      {"ignored layer pair passes through", true, 0, true},
      {"a negative group never collides", false, -1, true},
      {"a positive group collides even when the layers ignore each other", true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine local;
    Physics2D::IgnoreLayerCollision(10, 10, c.ignoreLayers);
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(10, 10), c.ignoreLayers);
    GameObject* lower = GameObject::Create("lower");
    lower->set_layer(10);
    lower->AddComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
    lower->AddComponent<BoxCollider2D>();
    GameObject* upper = GameObject::Create("upper");
    upper->set_layer(10);
    upper->transform()->SetPosition({0, 2});
    auto* rb = upper->AddComponent<Rigidbody2D>();
    upper->AddComponent<BoxCollider2D>();
    lower->GetComponent<Rigidbody2D>()->set_collisionGroup(c.group);
    rb->set_collisionGroup(c.group);
    for (int i = 0; i < 60; ++i) local.Frame(0.02);
    // Two unit boxes that collide leave the upper one resting near y = 1. One that passes through
    // falls far below 0.5 in the 1.2 seconds, so that height separates the two outcomes clearly.
    EXPECT_EQ(rb->position().y < 0.5f, c.passThrough) << rb->position().y;
  }
}

TEST_F(Bodies, ABoxAddedBesideASpriteTakesTheSpritesLocalBounds) {
  // 40 x 20 pixels at 20 per unit with the pivot a quarter in: (-0.5, -0.25) .. (1.5, 0.75) unflipped.
  auto plank = Sprite::Create(Texture2D::CreateShared(40, 20, "plank"), {0, 0, 40, 20}, {0.25f, 0.25f}, 20);
  GameObject* shown = GameObject::Create("shown");
  shown->transform()->SetPosition({3, 1});
  shown->transform()->SetLocalScale({2, 2, 1});
  auto* renderer = shown->AddComponent<SpriteRenderer>();
  renderer->set_sprite(plank);
  renderer->set_flipX(true);
  auto* box = shown->AddComponent<BoxCollider2D>();
  // The size is in local units: 40 / 20 by 20 / 20, without the object's scale of 2. The flip
  // mirrors the centre about the pivot, from (0.5, 0.25) to (-0.5, 0.25).
  EXPECT_EQ(box->size(), (Vector2{2, 1}));
  EXPECT_EQ(box->offset(), (Vector2{-0.5f, 0.25f}));
  // The shape covers what is drawn (up to Box2D's polygon skin).
  Bounds drawn = renderer->bounds(), shape = box->bounds();
  EXPECT_NEAR(shape.center.x, drawn.center.x, 1e-4f);
  EXPECT_NEAR(shape.center.y, drawn.center.y, 1e-4f);
  EXPECT_NEAR(shape.extents.x, drawn.extents.x, 2 * b2_polygonRadius);
  EXPECT_NEAR(shape.extents.y, drawn.extents.y, 2 * b2_polygonRadius);

  GameObject* blank = GameObject::Create("blank");  // a renderer that shows nothing
  blank->AddComponent<SpriteRenderer>();
  // With no sprite there are no bounds to take, so the box keeps its default size of 1 x 1.
  EXPECT_EQ(blank->AddComponent<BoxCollider2D>()->size(), (Vector2{1, 1}));
  // A size given by code stays on copies.
  box->set_size({3, 3});
  // The copy has the sprite renderer as well, so fitting it again would bring back 2 x 1 and lose
  // the size set by code.
  EXPECT_EQ(Instantiate(shown)->GetComponent<BoxCollider2D>()->size(), (Vector2{3, 3}));
  // So does an offset alone, set on a template before any copy of it wakes.
  GameObject* pattern = GameObject::CreateTemplate("pattern");
  pattern->AddComponent<SpriteRenderer>()->set_sprite(plank);
  // Setting the offset alone marks the box as shaped by code. The copy therefore keeps the default
  // 1 x 1 size and does not take the plank's bounds when it wakes.
  pattern->AddComponent<BoxCollider2D>()->set_offset({0.1f, 0});
  auto* copied = Instantiate(pattern)->GetComponent<BoxCollider2D>();
  EXPECT_EQ(copied->offset(), (Vector2{0.1f, 0}));
  EXPECT_EQ(copied->size(), (Vector2{1, 1}));
}

}  // namespace
}  // namespace physicstest
