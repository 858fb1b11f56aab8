// The training dummy and the dead bodies: the standing slots and the kick's reach, the ring of
// fallen dummies, holes and pushes without health damage (and the weapons' registry knowing the
// dummy), the delayed slide cut to thousandths, the dead zombie's five picks and the club's flight.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "damage/area_reactions.h"
#include "damage/sprite_holes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/holes_program.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "player/hit_bullet.h"
#include "zombies/dead_zombie.h"
#include "zombies/test_dummy.h"
#include "zombies/zombie_characteristic.h"
#include "zombies/zombie_hit.h"

using game::ManagerTestDummy;
using game::TestDummy;

namespace {

constexpr int kDummyLayer = 8;

std::shared_ptr<engine::Sprite> Square(float units) {
  const int px = static_cast<int>(units * 100);
  return engine::Sprite::Create(engine::Texture2D::CreateShared(px, px, "part"), {0, 0, float(px), float(px)});
}

class DummyTest : public ::testing::Test {
 protected:
  DummyTest() {
    holes_ = engine::Material::Create(engine::HolesProgram::kName, "Holes");
    game::ZombieWeapons::add() = [this](game::IWeaponCartridgeEntity* e) { registered_.push_back(e); };
    game::ZombieWeapons::remove() = [](game::IWeaponCartridgeEntity*) {};
    // The hit as the scene wiring reads it: here the next hit is set by the test.
    game::ZombieWeapons::reader() = [this](const game::HitBullet&, game::ZombieHit& out) {
      out = nextHit_;
      return true;
    };
  }
  ~DummyTest() override {
    game::ZombieWeapons::add() = nullptr;
    game::ZombieWeapons::remove() = nullptr;
    game::ZombieWeapons::reader() = nullptr;
  }
  // A dummy at x of a body part and a head part, each a 0.4-unit square, kinematic.
  TestDummy* Dummy(float x, const std::string& name = "Dummy") {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->set_tag("Dummy");
    root->transform()->SetPosition({x, 0, 0});
    auto* d = root->AddComponent<TestDummy>();
    d->materialHolesSkin = holes_;
    for (float y : {0.0f, 0.4f}) {
      engine::GameObject* part = engine::GameObject::Create(y == 0 ? "Body" : "Head", root->transform());
      part->set_tag("Dummy");
      part->set_layer(kDummyLayer);
      part->transform()->SetLocalPosition({0, y, 0});
      auto* r = part->AddComponent<engine::SpriteRenderer>();
      r->set_sprite(sprite_);
      auto* rb = part->AddComponent<engine::Rigidbody2D>();
      rb->set_gravityScale(0);
      part->AddComponent<engine::BoxCollider2D>()->set_size({0.4f, 0.4f});
      d->spritesRigidbodies.emplace_back(r);
      d->rigidbodies.emplace_back(rb);
    }
    return d;
  }
  void Hit(TestDummy& d, engine::Vector2 at, engine::Collider2D* c) {
    nextHit_ = {};
    nextHit_.collider = c;
    nextHit_.point = at;
    nextHit_.damage = 5;
    nextHit_.impulseDirection = {30, 0};
    nextHit_.layerBodies = 1u << kDummyLayer;
    d.OnHitBullet(game::HitBullet());
  }
  engine::Engine eng;
  std::shared_ptr<engine::Material> holes_;
  std::shared_ptr<engine::Sprite> sprite_ = Square(0.4f);
  std::vector<game::IWeaponCartridgeEntity*> registered_;
  game::ZombieHit nextHit_;
};

TEST_F(DummyTest, TwoStandingSlotsAndTheKickReachesOnlyListedDummiesWithinReach) {
  TestDummy* a = Dummy(3.4f, "A");
  TestDummy* b = Dummy(-3.6f, "B");
  TestDummy* c = Dummy(1, "C");  // a third dummy: not listed, never kicked
  eng.Frame(0.02);
  EXPECT_EQ(TestDummy::entities()[0].Get(), a);
  EXPECT_EQ(TestDummy::entities()[1].Get(), b);
  // The weapons know every dummy, or no bullet would reach it.
  EXPECT_EQ(registered_.size(), 3u);
  for (const auto& rb : a->rigidbodies) EXPECT_TRUE(rb.Get()->isKinematic());

  engine::Transform* player = engine::GameObject::Create("Player")->transform();
  EXPECT_TRUE(TestDummy::PlayerStrike(*player, 5));
  EXPECT_TRUE(a->isDead);
  EXPECT_FALSE(b->isDead);  // 3.6 away
  EXPECT_FALSE(c->isDead);
  for (const auto& rb : a->rigidbodies) EXPECT_FALSE(rb.Get()->isKinematic());
  EXPECT_EQ(TestDummy::kills, 1);
  EXPECT_FALSE(TestDummy::PlayerStrike(*player, 5));  // a fallen dummy is not kicked again
}

TEST_F(DummyTest, TheFifthFallenDummyPushesTheFirstOutOfTheRing) {
  std::vector<TestDummy*> fallen;
  for (int i = 0; i < 5; ++i) fallen.push_back(Dummy(0, "D" + std::to_string(i)));
  eng.Frame(0.02);
  for (TestDummy* d : fallen) d->Death();
  eng.Frame(0.02);
  const auto& ring = TestDummy::ragdolls();
  ASSERT_EQ(ring.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ring[static_cast<size_t>(i)].Get(), fallen[static_cast<size_t>(4 - i)]);
  EXPECT_EQ(engine::GameObject::Find("D0"), nullptr);
  EXPECT_NE(engine::GameObject::Find("D1"), nullptr);
  TestDummy::set_maxRagdolls(0);
  EXPECT_EQ(TestDummy::maxRagdolls(), 1);
}

TEST_F(DummyTest, BulletsHoleAndPushThePartsNearTheHitButTakeNoHealth) {
  TestDummy* d = Dummy(0);
  eng.Frame(0.02);
  auto* body = d->spritesRigidbodies[0].Get();
  auto* head = d->spritesRigidbodies[1].Get();
  auto* bodyCollider = body->GetComponent<engine::Collider2D>();
  Hit(*d, {0.05f, -0.1f}, bodyCollider);
  EXPECT_EQ(d->health, 10);
  EXPECT_EQ(game::SpriteHoles::GetCurrentHole(body), 1);
  EXPECT_EQ(game::SpriteHoles::GetCurrentHole(head), 0);  // more than 0.2 from the hit
  // Standing it does not move; fallen, the push moves the part it reached.
  eng.Frame(0.1);
  EXPECT_FLOAT_EQ(body->transform()->position().x, 0);
  d->Death();
  Hit(*d, {0.05f, -0.1f}, bodyCollider);
  eng.Frame(0.1);
  EXPECT_GT(body->transform()->position().x, 0.001f);
  // With the damage setting off there are no holes, and the push stays.
  game::DamageOfSprite::enabledComponents = false;
  Hit(*d, {0, 0.45f}, head->GetComponent<engine::Collider2D>());
  EXPECT_EQ(game::SpriteHoles::GetCurrentHole(head), 0);
  game::DamageOfSprite::enabledComponents = true;
}

TEST_F(DummyTest, TheDummyComesAfterItsDelayAndSlidesInThousandthsToTheStopLine) {
  EXPECT_NEAR(ManagerTestDummy::SlideStep(-2, 1.0f / 60), -0.033f, 1e-6);
  EXPECT_NEAR(ManagerTestDummy::SlideStep(2, 1.0f / 60), 0.033f, 1e-6);
  engine::GameObject* original = engine::GameObject::CreateTemplate("Template");
  original->AddComponent<TestDummy>();
  engine::GameObject* holder = engine::GameObject::Create("Bringer");
  holder->transform()->SetPosition({1, 0, 0});
  auto* m = holder->AddComponent<ManagerTestDummy>();
  m->timeStart = 0.5f;
  m->speed = -2;
  m->lineStop = 0.5f;
  m->entities.emplace_back(original);
  for (int i = 0; i < 20; ++i) eng.Frame(0.02);
  EXPECT_EQ(m->dummyOnStage.Get(), nullptr);
  for (int i = 0; i < 10; ++i) eng.Frame(0.02);
  ASSERT_NE(m->dummyOnStage.Get(), nullptr);
  const float start = m->dummyOnStage.Get()->transform()->position().x;
  EXPECT_LE(start, 1);
  eng.Frame(0.02);
  EXPECT_NEAR(m->dummyOnStage.Get()->transform()->position().x, start - 0.04f, 1e-5);
  for (int i = 0; i < 100; ++i) eng.Frame(0.02);
  const float stopped = m->dummyOnStage.Get()->transform()->position().x;
  EXPECT_LE(stopped, 0.5f);
  EXPECT_GT(stopped, 0.45f);  // it stops at the first step past the line
}

TEST_F(DummyTest, FivePicksOfOneSpriteGiveOneWoundThereAndOneInItsJoinedNeighbour) {
  // A torso with a head as its child over the same spot, each with a hidden wound sprite.
  engine::GameObject* root = engine::GameObject::Create("Dead");
  auto* dead = root->AddComponent<game::DeadZombie>();
  dead->materialHolesSkin = holes_;
  auto part = [&](const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->set_sprite(sprite_);
    engine::GameObject* wound = engine::GameObject::Create("Wound", go->transform());
    wound->AddComponent<engine::SpriteRenderer>();
    wound->SetActive(false);
    return r;
  };
  engine::SpriteRenderer* torso = part("Torso", root->transform());
  engine::SpriteRenderer* head = part("Head", torso->transform());
  engine::SpriteRenderer* legs = part("Legs", root->transform());
  legs->transform()->SetLocalPosition({5, 0, 0});
  dead->spritesOfBody = {torso, head};
  dead->spritesOfLegs = {legs};
  // Every pick chooses the torso; the first one's point is its centre (each hole then draws its
  // three jitter numbers).
  engine::Random::Current().Script({0, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  eng.Frame(0.02);
  engine::Random::Current().ClearScript();
  EXPECT_EQ(game::SpriteHoles::GetCurrentHole(torso), 1);
  EXPECT_EQ(game::SpriteHoles::GetCurrentHole(head), 1);
  EXPECT_EQ(game::SpriteHoles::GetCurrentHole(legs), 0);
  auto woundShown = [](engine::SpriteRenderer* r) { return r->transform()->GetChild(0)->gameObject()->activeSelf(); };
  EXPECT_TRUE(woundShown(torso));
  EXPECT_FALSE(woundShown(legs));
}

TEST_F(DummyTest, AKindTintsTheDeadZombieWithOneOfItsColours) {
  engine::GameObject* root = engine::GameObject::Create("Dead");
  auto* dead = root->AddComponent<game::DeadZombie>();
  auto kind = std::make_shared<game::ZombieCharacteristic>();
  kind->colorsBody = {{0.2f, 0.9f, 0.2f, 1}};
  kind->colorsLegs = {{0.1f, 0.1f, 0.6f, 1}};
  dead->character = kind;
  auto* body = engine::GameObject::Create("Body", root->transform())->AddComponent<engine::SpriteRenderer>();
  auto* legs = engine::GameObject::Create("Legs", root->transform())->AddComponent<engine::SpriteRenderer>();
  dead->spritesOfBody = {body};
  dead->spritesOfLegs = {legs};
  game::DamageOfSprite::enabledComponents = false;  // no wounds, only the look
  eng.Frame(0.02);
  game::DamageOfSprite::enabledComponents = true;
  EXPECT_EQ(body->color(), kind->colorsBody[0]);
  EXPECT_EQ(legs->color(), kind->colorsLegs[0]);
}

TEST_F(DummyTest, AThrownClubFliesItsArcSpinningAndStaysBelowTheFloorLine) {
  engine::GameObject* hand = engine::GameObject::Create("Hand");
  hand->transform()->SetPosition({2, 1, 0});
  engine::GameObject* go = engine::GameObject::Create("Club", hand->transform());
  auto* club = go->AddComponent<game::CudgelZombie>();
  club->speedRotate = 90;
  club->floor = 0;
  eng.Frame(0.02);
  club->SetSpeed(4, 90);
  EXPECT_EQ(go->transform()->parent(), nullptr);
  EXPECT_NEAR(club->velocity().y, 4, 1e-5);
  float top = 0;
  for (int i = 0; i < 200 && club->enabled(); ++i) {
    eng.Frame(0.02);
    top = std::max(top, go->transform()->position().y);
  }
  EXPECT_FALSE(club->enabled());
  EXPECT_NEAR(top, 1 + 16 / (2 * 9.81f), 0.1f);  // v² / 2g above the hand
  const engine::Vector3 lying = go->transform()->position();
  EXPECT_LT(lying.y, 0);
  EXPECT_NE(go->transform()->eulerZ(), 0);
  eng.Frame(0.1);
  EXPECT_EQ(go->transform()->position(), lying);
}

}  // namespace
