// Projectiles: an arrow sticks in flesh and glances off anything else; the entities' hit triggers
// stay on after a launch and go off when the weapon is put away; a rocket's blast explodes once.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "player/weapon_hands.h"
#include "player/weapon_projectiles.h"
#include "zombies/weapon_cartridge_entity.h"

namespace {

// Fires arrows and rockets at boards and checks what sticks, what glances off and what explodes. A
// board is an entity whose collider sits on a child and starts disabled; a launch turns the
// registered triggers on, and a static id tells which shot holds them. The fixture's weapon has no
// magazine, so no reload interferes, and each test gives the cartridge its projectile template
// before firing. Frames of 0.02 s then carry the flight.
class Board : public game::HittableEntity {
  ENGINE_COMPONENT(Board)
 public:
  int hits = 0;
  void OnSwitchTriggers(bool) override {}
  void OnHitBullet(const game::HitBullet&) override { ++hits; }
};

class ProjectileTest : public ::testing::Test {
 protected:
  ProjectileTest() {
    // The registered entities and the trigger id are static, so boards of an earlier test must be
    // gone before this one registers its own.
    game::WeaponCartridge::ResetStatics();
    engine::GameObject* go = engine::GameObject::Create("Bow");
    go->SetActive(false);
    weapon = go->AddComponent<game::WeaponHands>();
    weapon->magazineMax = 0;
    cartridge = std::make_shared<game::WeaponCartridgeArrows>();
    cartridge->sourceBullets.distance = 5;
    cartridge->sourceBullets.layerBodies = ~0u;
    // Five seconds outlast the 0.6 s that the arrow test steps through, so the timer cannot be
    // what switches the triggers off there.
    cartridge->timeTriggers = 5;
    weapon->cartridge = cartridge;
    go->SetActive(true);
  }
  ~ProjectileTest() override { game::WeaponCartridge::ResetStatics(); }

  game::WeaponArrow* ArrowTemplate() {
    engine::GameObject* t = engine::GameObject::CreateTemplate("Arrow");
    t->AddComponent<engine::SpriteRenderer>();
    auto* arrow = t->AddComponent<game::WeaponArrow>();
    arrow->speed = 20;
    arrow->scaleGravity = 0;
    // The arrow sticks only in a collider carrying this material; steel makes it glance off.
    arrow->materialBody = &flesh;
    cartridge->originalArrow = arrow;
    return arrow;
  }
  Board* Target(float x, engine::PhysicsMaterial2D* m) {
    engine::GameObject* go = engine::GameObject::Create("Board");
    go->transform()->SetPosition({x, 0, 0});
    auto* b = go->AddComponent<Board>();
    engine::GameObject* part = engine::GameObject::Create("Тело", go->transform());
    auto* c = part->AddComponent<engine::BoxCollider2D>();
    c->set_isTrigger(true);
    c->set_sharedMaterial(m);
    c->set_enabled(false);
    game::WeaponCartridge::AddEntityTriggers(b);
    return b;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(0.02);
  }
  template <class T>
  T* Flying() {
    return engine::FindObjectOfType<T>();
  }

  engine::Engine eng;
  game::WeaponHands* weapon;
  std::shared_ptr<game::WeaponCartridgeArrows> cartridge;
  engine::PhysicsMaterial2D flesh{"flesh"}, steel{"steel"};
};

TEST_F(ProjectileTest, AnArrowSticksInFleshAndTheTriggersGoOffWhenTheBowIsPutAway) {
  ArrowTemplate();
  Board* board = Target(4, &flesh);
  weapon->Shot(10);
  EXPECT_EQ(game::WeaponCartridge::idTriggers, cartridge->idShotTrigger());
  // At speed 20 without gravity the board 4 units away is reached in about 0.2 s, or 10 steps; 30
  // leave a margin.
  Steps(30);
  auto* arrow = Flying<game::WeaponArrow>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->isHited);
  EXPECT_EQ(board->hits, 1);
  EXPECT_NE(arrow->transform()->parent(), nullptr);  // it rides on the part it struck
  // Still within timeTriggers: the triggers are on until the bow goes away.
  EXPECT_NE(game::WeaponCartridge::idTriggers, 0);
  weapon->gameObject()->SetActive(false);
  EXPECT_EQ(game::WeaponCartridge::idTriggers, 0);
}

TEST_F(ProjectileTest, AnArrowGlancesOffArmourAndAFarProjectileStrikesNothing) {
  ArrowTemplate();
  Board* armour = Target(4, &steel);
  weapon->Shot(10);
  Steps(30);
  auto* arrow = Flying<game::WeaponArrow>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_FALSE(arrow->isHited);
  EXPECT_FALSE(arrow->flying());
  EXPECT_EQ(armour->hits, 1);  // the trace still delivered its hit

  // This board stands 6 units behind, beyond the trace distance of 5. In 40 steps, 0.8 s, an arrow
  // at speed 20 could cover 16 units, so it has time to get there, but with distHitArrow at 1 it
  // must deliver no hit.
  cartridge->distHitArrow = 1;
  Board* far = Target(-6, &flesh);
  weapon->transform()->SetEulerZ(180);
  weapon->Shot(10);
  Steps(40);
  EXPECT_EQ(far->hits, 0);
}

TEST_F(ProjectileTest, ARocketExplodesOnceAndTheSceneKeepsOneExplosion) {
  engine::GameObject* boom = engine::GameObject::CreateTemplate("Explosion");
  boom->AddComponent<engine::SpriteRenderer>();
  auto* book = boom->AddComponent<game::AnimatorSprite>();
  engine::GameObject* t = engine::GameObject::CreateTemplate("Rocket");
  t->AddComponent<engine::SpriteRenderer>();
  auto* rocket = t->AddComponent<game::WeaponRocket>();
  rocket->speed = 20;
  rocket->scaleGravity = 0;
  rocket->objectExplode = book;
  cartridge->originalArrow = rocket;
  // Assigning a new source replaces the fixture's settings as well, so distance and layers are set
  // again below.
  cartridge->sourceBullets = game::WeaponSourceBullets(6, 12, 100);
  cartridge->sourceBullets.angleScatter = 40;
  cartridge->sourceBullets.evenlySpread = 1;
  cartridge->sourceBullets.distance = 3;
  cartridge->sourceBullets.layerBodies = ~0u;
  Board* board = Target(4, &flesh);
  // The reference is static and is cleared first, so the explosion found later comes from this
  // test's first rocket.
  game::WeaponRocket::objectHitStage = nullptr;
  weapon->Shot(10);
  Steps(20);
  auto* flying = Flying<game::WeaponRocket>();
  ASSERT_NE(flying, nullptr);
  EXPECT_TRUE(flying->exploded());
  EXPECT_GE(board->hits, 1);
  game::AnimatorSprite* first = game::WeaponRocket::objectHitStage.Get();
  ASSERT_NE(first, nullptr);
  weapon->Shot(10);
  Steps(20);
  // The second rocket must reuse the explosion object of the first, not leave another in the
  // scene.
  EXPECT_EQ(game::WeaponRocket::objectHitStage.Get(), first);
}

}  // namespace
