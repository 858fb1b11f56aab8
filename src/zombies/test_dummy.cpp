/*
 * Takes a training dummy from its entry into the scene to its fall, and holds the manager that
 * brings it in. Start freezes the parts, takes a free standing slot and joins the weapons'
 * registry, through which bullet hits arrive at OnHitBullet. PlayerStrike searches the standing
 * slots and calls Death, which frees the slot, lets the parts fall and puts the dummy at the front
 * of the ring of fallen ones. Slots, ring and kill count are shared by the whole process, and
 * ResetStatics puts them back to their starting state.
 */
#include "zombies/test_dummy.h"

#include <algorithm>
#include <cmath>

#include "damage/area_reactions.h"
#include "damage/sprite_holes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "zombies/zombie_hit.h"

namespace game {

namespace {
constexpr int kDummyRagdollSlots = 4;
constexpr float kDummyHitReach = 0.2f;

// A part counts as reached when one of the found colliders sits on its very object; a collider on
// a child object does not count for it.
bool NearDummyHit(const std::vector<engine::Collider2D*>& colliders, const engine::GameObject* go) {
  return std::any_of(colliders.begin(), colliders.end(),
                     [go](const engine::Collider2D* c) { return c->gameObject() == go; });
}
}  // namespace

std::vector<engine::Ref<TestDummy>>& TestDummy::ragdolls() {
  static std::vector<engine::Ref<TestDummy>> ring(kDummyRagdollSlots);
  return ring;
}

std::array<engine::Ref<TestDummy>, TestDummy::kStandingSlots>& TestDummy::entities() {
  static std::array<engine::Ref<TestDummy>, kStandingSlots> slots;
  return slots;
}

// Drops the references without destroying the dummies they named. At least one slot must remain,
// because Death uses back() and front() of the ring.
void TestDummy::set_maxRagdolls(int n) { ragdolls().assign(static_cast<size_t>(std::max(1, n)), nullptr); }

void TestDummy::ResetStatics() {
  kills = 0;
  ragdolls().assign(kDummyRagdollSlots, nullptr);
  entities().fill(nullptr);
}

void TestDummy::Start() {
  // The test remembers its answer per program, so only the first dummy's costs anything.
  if (DamageOfSprite::enabledComponents && materialHolesSkin) SpriteHoles::TestMaterial(materialHolesSkin.get());
  for (const auto& ref : rigidbodies)
    if (engine::Rigidbody2D* rb = ref.Get()) rb->set_isKinematic(true);
  // With both slots taken the dummy gets none: bullets can still reach it through the registry,
  // but PlayerStrike will not find it.
  for (auto& slot : entities())
    if (!slot.Get()) {
      slot = this;
      break;
    }
  // The weapons deliver hits only to the entities in their registry.
  if (const auto& add = ZombieWeapons::add()) add(this);
}

void TestDummy::OnDestroy() {
  if (const auto& remove = ZombieWeapons::remove()) remove(this);
}

void TestDummy::OnHitBullet(const HitBullet& record) {
  ZombieHit hit;
  const auto& read = ZombieWeapons::reader();
  // An unset reader, or a record it turns down, ends the hit before any field of `hit` is used.
  if (!read || !read(record, hit)) return;
  const engine::Collider2D* struck = hit.collider.Get();
  const engine::Vector2 p = hit.point;
  const std::vector<engine::Collider2D*> near = engine::Physics2D::OverlapCircleAll(p, kDummyHitReach, hit.layerBodies);
  const engine::GameObject* own = gameObject();
  // Holes need the struck object to carry the dummy's own tag; the push further down does not
  // depend on this test.
  if (struck && own && struck->gameObject()->CompareTag(own->tag()) && DamageOfSprite::enabledComponents &&
      materialHolesSkin)
    for (const auto& ref : spritesRigidbodies)
      if (engine::SpriteRenderer* r = ref.Get(); r && NearDummyHit(near, r->gameObject()))
        SpriteHoles::AddHole(r, p, materialHolesSkin.get());
  // This also guards the division by near.size(). An impulse of 6 over three colliders gives 2 to
  // a reached part; the divisor counts the colliders found, whether or not they belong to this
  // dummy.
  if (near.empty()) return;
  // The bullet's push, shared by the parts it reached; a standing (kinematic) part does not move.
  const engine::Vector2 force = hit.impulseDirection / static_cast<float>(near.size());
  if (!force.IsFinite()) return;
  for (const auto& ref : rigidbodies)
    if (engine::Rigidbody2D* rb = ref.Get(); rb && NearDummyHit(near, rb->gameObject()))
      rb->AddForceAtPosition(force, p, engine::ForceMode2D::Force);
}

void TestDummy::Death() {
  Entity::Death();
  for (const auto& ref : rigidbodies)
    if (engine::Rigidbody2D* rb = ref.Get()) rb->set_isKinematic(false);
  for (auto& slot : entities())
    if (slot.Get() == this) slot = nullptr;
  auto& ring = ragdolls();
  // The shift below overwrites the last slot, so its dummy has to go first, or it would stay in
  // the scene with no slot naming it. A one-slot ring skips the shift and just replaces its entry.
  if (TestDummy* oldest = ring.back().Get()) engine::Destroy(oldest->gameObject());
  for (size_t i = ring.size() - 1; i > 0; --i) ring[i] = ring[i - 1];
  ring.front() = this;
  ++kills;
  engine::Log::Info("TestDummy " + objectName() + ": knocked down (" + std::to_string(kills) + ")");
}

bool TestDummy::PlayerStrike(const engine::Transform& player, int hits) {
  int kicked = 0;
  const float px = player.position().x;
  for (auto& slot : entities()) {
    if (kicked >= hits) break;
    TestDummy* d = slot.Get();
    // Distance is taken along x on both sides, and the limit itself is out of reach: with the
    // player at 0, a dummy at 3.4 falls and one at 3.5 stays up.
    if (!d || d->isDead || std::fabs(px - d->transform()->position().x) >= kStrikeReach) continue;
    // Death empties the slot this loop is on; the array has a fixed size, so the walk simply goes
    // on.
    d->Death();
    ++kicked;
  }
  return kicked > 0;
}

// --- ManagerTestDummy ---

void ManagerTestDummy::DeclareMethods(engine::MethodTable& m) { m.Add("Create", &ManagerTestDummy::Create); }

void ManagerTestDummy::Start() {
  // The name must match the one registered in DeclareMethods. A dummy already assigned to the
  // manager is kept, and no copy is made.
  if (!dummyOnStage.Get()) Invoke("Create", timeStart);
}

void ManagerTestDummy::Create() {
  if (entities.empty()) {
    engine::Log::Warning("ManagerTestDummy " + objectName() + ": no dummy templates");
    return;
  }
  const auto& chosen = entities[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(entities.size())))];
  const engine::GameObject* original = chosen.Get();
  // At the manager's place, turned as the template is.
  engine::GameObject* go = original ? engine::Instantiate(original) : nullptr;
  if (go) go->transform()->SetPosition(transform()->position());
  Entity* e = go ? go->GetComponent<Entity>() : nullptr;
  if (!e) {
    engine::Log::Warning("ManagerTestDummy " + objectName() + ": a template without a dummy");
    if (go) engine::Destroy(go);
    return;
  }
  dummyOnStage = e;
  engine::Log::Info("ManagerTestDummy: " + go->name() + " comes in");
}

float ManagerTestDummy::SlideStep(float speed, float deltaTime) {
  // For example, speed -2 over 0.0167 s is -33.4 thousandths, cut to -33, a step of -0.033. A step
  // below one thousandth becomes 0, so a very slow dummy stands still.
  return std::trunc(speed * 1000.0f * deltaTime) * 0.001f;
}

void ManagerTestDummy::Update() {
  Entity* d = dummyOnStage.Get();
  if (!d || d->isDead || speed == 0) return;
  engine::Transform* t = d->transform();
  // The line is tested before the step, so the dummy can come to rest up to one step beyond it.
  if (t->position().x <= lineStop) return;
  const float step = SlideStep(speed, engine::Time::deltaTime());
  // Along the dummy's own x axis (its turn counts, its scale does not).
  const engine::Vector2 axis =
      (t->TransformPoint(engine::Vector2{1, 0}) - t->TransformPoint(engine::Vector2{0, 0})).Normalized();
  const engine::Vector3 at = t->position();
  t->SetPosition({at.x + axis.x * step, at.y + axis.y * step, at.z});
}

}  // namespace game
