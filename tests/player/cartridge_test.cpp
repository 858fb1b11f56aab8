// Bullet tracing: the order and filter rules on hand-fed hit lists, material factors, one hit record
// per delivery, the muzzle overlap, and real rays through the physics world.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "player/weapon_cartridge.h"
#include "player/weapon_hands.h"
#include "zombies/weapon_cartridge_entity.h"

namespace {

class Body : public game::HittableEntity {
  ENGINE_COMPONENT(Body)
 public:
  std::vector<game::HitBullet> hits;
  std::vector<bool> switches;
  void OnSwitchTriggers(bool value) override { switches.push_back(value); }
  void OnHitBullet(const game::HitBullet& hit) override { hits.push_back(hit); }
};

// Answers every ray with the hits a test put in, and every point with its overlaps.
class FedQuery : public game::IBulletQuery {
 public:
  std::vector<engine::RaycastHit2D> hits;
  std::vector<engine::Collider2D*> overlaps;
  int rays = 0;
  void RaycastAll(engine::Vector2, engine::Vector2, float, uint32_t, std::vector<engine::RaycastHit2D>& out) override {
    ++rays;
    out = hits;
  }
  void OverlapPointAll(engine::Vector2, uint32_t, std::vector<engine::Collider2D*>& out) override { out = overlaps; }
};

class RecordingCartridge : public game::WeaponBulletLine {
 public:
  std::vector<game::HitBullet> delivered;
  void OnHitBullet(const game::HitBullet& hit) override { delivered.push_back(hit); }
};

class CartridgeTest : public ::testing::Test {
 protected:
  CartridgeTest() {
    game::WeaponCartridge::ResetStatics();
    cartridge.query = &query;
    cartridge.sourceBullets.distance = 50;
  }
  ~CartridgeTest() override { game::WeaponCartridge::ResetStatics(); }

  // An entity with one hit trigger; registered.
  std::pair<Body*, engine::Collider2D*> Entity(const char* name, engine::PhysicsMaterial2D* m, bool dead = false) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* body = go->AddComponent<Body>();
    body->isDead = dead;
    engine::GameObject* part = engine::GameObject::Create(std::string(name) + " part", go->transform());
    auto* c = part->AddComponent<engine::BoxCollider2D>();
    c->set_isTrigger(true);
    c->set_sharedMaterial(m);
    c->set_enabled(false);
    game::WeaponCartridge::AddEntityTriggers(body);
    return {body, c};
  }
  engine::Collider2D* Prop(const char* name, engine::PhysicsMaterial2D* m) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Static);
    auto* c = go->AddComponent<engine::BoxCollider2D>();
    c->set_sharedMaterial(m);
    return c;
  }
  void Feed(std::vector<std::pair<engine::Collider2D*, float>> list) {
    query.hits.clear();
    for (auto [c, d] : list) {
      engine::RaycastHit2D h;
      h.collider = c;
      h.distance = d;
      h.point = {d, 0};
      query.hits.push_back(h);
    }
  }
  void Shoot(float distToAim = 100) { cartridge.ShotBullet(cartridge.sourceBullets, nullptr, {0, 0}, 0, distToAim); }
  std::vector<engine::Collider2D*> Order() const {
    std::vector<engine::Collider2D*> out;
    for (const auto& h : cartridge.delivered) out.push_back(h.collider.Get());
    return out;
  }
  void AllowHits(int n, float apart) {
    cartridge.sourceBullets.hitsBullet = game::HitsBullet(n, n, 0, apart, game::ModeHit::FIRST);
  }

  engine::Engine eng;
  FedQuery query;
  RecordingCartridge cartridge;
  engine::PhysicsMaterial2D flesh{"flesh"}, wood{"wood"}, metal{"metal"};
};

TEST_F(CartridgeTest, ADefaultBulletDeliversOnlyAtTheFirstHitsDistance) {
  auto [a, ca] = Entity("A", &flesh);
  auto [b, cb] = Entity("B", &flesh);
  Feed({{ca, 1}, {cb, 2}});
  Shoot();
  EXPECT_EQ(Order(), (std::vector<engine::Collider2D*>{ca}));
  ASSERT_EQ(a->hits.size(), 1u);
  EXPECT_TRUE(b->hits.empty());
  EXPECT_EQ(a->hits[0].countHits, 1);
  EXPECT_EQ(a->hits[0].id, cartridge.delivered[0].id);  // the entity and the cartridge see one record
}

TEST_F(CartridgeTest, LivingTargetsWithinTheAimComeFirstAndWallsLast) {
  auto [corpse, cc] = Entity("Corpse", &flesh, true);
  auto [living, cl] = Entity("Living", &flesh);
  engine::Collider2D* wall = Prop("Wall", &wood);
  eng.Frame(0.1);  // the corpse died in an earlier moment than the shot
  AllowHits(3, 100);
  Feed({{wall, 0.5f}, {cc, 1}, {cl, 2}});
  // The living one moves to the front; what lies nearer than the new first hit falls out of the
  // distance window.
  Shoot(5);
  EXPECT_EQ(Order(), (std::vector<engine::Collider2D*>{cl}));
  // Beyond the aim distance the living one keeps its place behind the corpse; the wall goes last
  // and, nearer than the first hit, out.
  cartridge.delivered.clear();
  Shoot(1.5f);
  EXPECT_EQ(Order(), (std::vector<engine::Collider2D*>{cc, cl}));
}

TEST_F(CartridgeTest, WallsBehindTheEntitiesKeepTheirOrder) {
  auto [a, ca] = Entity("A", &flesh);
  engine::Collider2D* nearWall = Prop("Near wall", &wood);
  engine::Collider2D* farWall = Prop("Far wall", &wood);
  AllowHits(3, 100);
  Feed({{ca, 1}, {nearWall, 2}, {farWall, 3}});
  Shoot();
  EXPECT_EQ(Order(), (std::vector<engine::Collider2D*>{ca, nearWall, farWall}));
}

TEST_F(CartridgeTest, DamageFallsThroughMaterialsAndAStoppingMaterialEndsTheRay) {
  auto [a, ca] = Entity("A", &wood);
  auto [b, cb] = Entity("B", &wood);
  auto [c, cc] = Entity("C", &metal);
  auto [d, cd] = Entity("D", &flesh);
  cartridge.sourceBullets.damage = 10;
  cartridge.sourceBullets.damageMultiply = {{&wood, 0.5f, 0.8f}, {&metal, 1, 0}};
  AllowHits(4, 100);
  Feed({{ca, 1}, {cb, 2}, {cc, 3}, {cd, 4}});
  Shoot();
  ASSERT_EQ(cartridge.delivered.size(), 3u);  // metal stops it before D
  EXPECT_FLOAT_EQ(cartridge.delivered[0].scaleDamage, 0.5f);
  EXPECT_FLOAT_EQ(cartridge.delivered[1].scaleDamage, 0.2f);
  EXPECT_FLOAT_EQ(cartridge.delivered[1].damage, 2.0f);
  EXPECT_FLOAT_EQ(cartridge.delivered[2].scaleDamage, 0.16f);
  EXPECT_EQ(cartridge.delivered[2].countHits, 3);
  EXPECT_TRUE(d->hits.empty());
  EXPECT_FLOAT_EQ(cartridge.delivered[0].scaleMaterial, 0.5f);
  EXPECT_FLOAT_EQ(cartridge.delivered[0].impulse, 0.5f * 120);
}

TEST_F(CartridgeTest, EightRaysShareTheShotsDamage) {
  auto [a, ca] = Entity("A", &flesh);
  cartridge.sourceBullets = game::WeaponSourceBullets(8, 16, 80);
  cartridge.sourceBullets.distance = 50;
  Feed({{ca, 1}});
  Shoot();
  EXPECT_EQ(query.rays, 8);
  ASSERT_EQ(a->hits.size(), 8u);
  for (const auto& h : a->hits) EXPECT_FLOAT_EQ(h.damage, 2.0f);
  EXPECT_FLOAT_EQ(cartridge.GetScaleScoresBullet(), 1.0f / 8);
  // Each ray is its own bullet.
  EXPECT_NE(a->hits[0].bullet.id, a->hits[1].bullet.id);
}

TEST_F(CartridgeTest, ColliderHoldingTheMuzzleIsHitAtZeroOnlyWhenNothingElseIsOnTheRay) {
  auto [inside, ci] = Entity("Inside", &flesh);
  query.overlaps = {ci};
  Feed({});
  Shoot();
  ASSERT_EQ(inside->hits.size(), 1u);
  EXPECT_FLOAT_EQ(inside->hits[0].raycastHit.distance, 0.0f);

  auto [ahead, ca] = Entity("Ahead", &flesh);
  inside->hits.clear();
  Feed({{ca, 2}});
  Shoot();
  EXPECT_TRUE(inside->hits.empty());
  EXPECT_EQ(ahead->hits.size(), 1u);
}

TEST_F(CartridgeTest, HitsWithoutAMaterialOrClearedAreSkippedAndRandomOnceDeliversOne) {
  engine::Collider2D* bare = Prop("Bare", nullptr);
  auto [a, ca] = Entity("A", &flesh);
  AllowHits(2, 100);
  Feed({{bare, 0.5f}, {ca, 1}});
  Shoot();
  EXPECT_EQ(Order(), (std::vector<engine::Collider2D*>{ca}));

  auto [b, cb] = Entity("B", &flesh);
  cartridge.sourceBullets.hitsBullet = game::HitsBullet(5, 5, 0, 100, game::ModeHit::RANDOM_ONCE);
  Feed({{ca, 1}, {cb, 2}});
  for (int i = 0; i < 10; ++i) {
    cartridge.delivered.clear();
    Shoot();
    EXPECT_EQ(cartridge.delivered.size(), 1u);
  }
}

TEST_F(CartridgeTest, TriggersAreOnOnlyDuringTheTraceAndANestedShotLeavesThemOn) {
  auto [a, ca] = Entity("A", &flesh);
  Feed({{ca, 1}});
  Shoot();
  EXPECT_EQ(a->switches, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(ca->enabled());
  game::WeaponCartridge::ActivateTriggers(77);
  Shoot();  // a shot inside another's window neither switches on again nor off early
  EXPECT_TRUE(ca->enabled());
  game::WeaponCartridge::DeactivateTriggers(77);
  EXPECT_FALSE(ca->enabled());
}

TEST_F(CartridgeTest, AnEvenFanIsCentredOnTheAim) {
  const float deg = 180.0f / 3.14159265f;
  EXPECT_NEAR(game::WeaponCartridge::GetAngle(0, 9, 1, 0, 3) * deg, 6, 1e-4);
  EXPECT_NEAR(game::WeaponCartridge::GetAngle(0, 9, 1, 1, 3) * deg, 0, 1e-4);
  EXPECT_NEAR(game::WeaponCartridge::GetAngle(0, 9, 1, 2, 3) * deg, -6, 1e-4);
  EXPECT_NEAR(game::WeaponCartridge::GetAngle(30, 10, 1, 0, 1) * deg, 30, 1e-4);
}

TEST_F(CartridgeTest, RealRaysFindTheEntitysTriggersOnlyWhileTheShotIsTraced) {
  cartridge.query = &game::PhysicsBulletQuery::Instance();
  auto [a, ca] = Entity("A", &flesh);
  ca->gameObject()->transform()->SetPosition({5, 0, 0});
  engine::Collider2D* wall = Prop("Wall", &wood);
  wall->transform()->SetPosition({8, 0, 0});
  eng.Frame(0.02);
  AllowHits(2, 100);
  cartridge.sourceBullets.layerBodies = ~0u;
  Shoot();
  ASSERT_EQ(cartridge.delivered.size(), 2u);
  EXPECT_EQ(cartridge.delivered[0].collider.Get(), ca);
  EXPECT_NEAR(cartridge.delivered[0].raycastHit.distance, 4.5f, 1e-3);
  EXPECT_EQ(cartridge.delivered[1].collider.Get(), wall);
  EXPECT_EQ(a->hits.size(), 1u);
  EXPECT_FALSE(ca->enabled());
  // A ray starting inside the wall: the wall is hit at distance 0.
  cartridge.delivered.clear();
  cartridge.ShotBullet(cartridge.sourceBullets, nullptr, {8, 0}, 0, 100);
  ASSERT_EQ(cartridge.delivered.size(), 1u);
  EXPECT_EQ(cartridge.delivered[0].collider.Get(), wall);
  EXPECT_FLOAT_EQ(cartridge.delivered[0].raycastHit.distance, 0.0f);
}

// A pellet that stops at its first hit finds it from the front of the order alone; letting the same
// pellet go on to a second hit orders every hit. Both must agree on the first hit over many mixed
// rays: living and dead targets inside and beyond the aim, walls, bare colliders, two limbs of one
// body at one place (the tie-break), and the same random draws.
TEST_F(CartridgeTest, AStoppingPelletsFirstHitIsTheFullOrdersFirst) {
  std::vector<engine::Collider2D*> pool;
  for (int i = 0; i < 4; ++i) pool.push_back(Entity(i % 2 ? "Living" : "Corpse", &flesh, i % 2 == 0).second);
  // Two limbs of one living body at the same place, with the same material.
  auto [twin, limb] = Entity("Twin", &flesh);
  engine::GameObject* other = engine::GameObject::Create("Twin other", twin->gameObject()->transform());
  auto* limb2 = other->AddComponent<engine::BoxCollider2D>();
  limb2->set_isTrigger(true);
  limb2->set_sharedMaterial(&flesh);
  limb2->set_enabled(false);
  game::WeaponCartridge::UpdateEntityTriggers(twin);
  pool.insert(pool.end(), {limb, limb2, Prop("Wall", &wood), Prop("Door", &metal), Prop("Bare", nullptr)});
  eng.Frame(0.1);

  std::mt19937 rng(7);
  int delivered = 0;
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<engine::Collider2D*> pick = pool;
    std::shuffle(pick.begin(), pick.end(), rng);
    pick.resize(static_cast<size_t>(std::uniform_int_distribution<int>(0, static_cast<int>(pool.size()))(rng)));
    std::vector<std::pair<engine::Collider2D*, float>> list;
    float d = 0;
    for (engine::Collider2D* c : pick) list.emplace_back(c, d += std::uniform_real_distribution<float>(0, 1)(rng));
    Feed(list);
    const float aim = std::uniform_real_distribution<float>(0, 6)(rng);
    const auto seed = static_cast<uint32_t>(trial + 1);

    auto firstOf = [&](int hits) {
      cartridge.delivered.clear();
      AllowHits(hits, 1000);
      eng.random().Seed(seed);
      Shoot(aim);
      const engine::Collider2D* first = cartridge.delivered.empty() ? nullptr : cartridge.delivered[0].collider.Get();
      return std::pair{first, engine::Random::Value()};
    };
    const auto stopping = firstOf(1), going = firstOf(2);
    EXPECT_EQ(stopping.first, going.first) << "trial " << trial;
    EXPECT_EQ(stopping.second, going.second) << "trial " << trial << ": the random draws differ";
    delivered += stopping.first != nullptr;
  }
  EXPECT_GT(delivered, 300);
}

}  // namespace
