// The Fight scene's gore: a real bullet through the weapons' tracer punches a hole into the struck
// zombie part and throws blood, a limb that comes loose and a kick that lands bleed, a bullet into
// a wall raises grit, and the hit record the effects read names the struck collider and the zombie
// above it.
#include "content/zombies/fight_gore.h"

#include <cstdio>
#include <ostream>

#include "content/zombies/shooter_materials.h"
#include "content/zombies/zombie_damage_lists.h"
#include "content/zombies/zombie_prefab.h"
#include "content/zombies/zombie_wiring.h"
#include "damage/blood.h"
#include "damage/damage_gore.h"
#include "damage/sprite_with_damage.h"
#include "platform/core/scene.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/asset_store.h"
#include "player/weapon_cartridge.h"
#include "zombie_fixture.h"

using namespace zombietest;

namespace {

// The weapon's statics outlive a single test, so they are reset on both sides of it. The reset
// comes before the two installs, so that nothing they hang on those statics is wiped.
class FightGoreTest : public ZombieTest {
 protected:
  FightGoreTest() {
    game::WeaponCartridge::ResetStatics();
    game::content::InstallZombieWiring();
    gore = game::content::InstallFightGore();
    cartridge.sourceBullets.distance = 30;
    cartridge.sourceBullets.layerBodies = game::content::kBulletLayers;
  }
  ~FightGoreTest() override { game::WeaponCartridge::ResetStatics(); }

  // Shots fly towards positive x, so each test puts its target to the right of the point it shoots
  // from.
  void Shoot(engine::Vector2 from) { cartridge.ShotBullet(cartridge.sourceBullets, nullptr, from, 0, 100); }
  // Adds up the active blood objects of all effects whose material has this name. Empty handles
  // and inactive objects count as zero, so the number is what is on show at the moment of the
  // call.
  int ActiveEffects(const char* material) const {
    int n = 0;
    for (const game::EffectHitMaterial& e : gore->effects)
      if (e.material && e.material->name() == material)
        for (const auto& b : e.sceneBlood) n += b && b->gameObject()->activeSelf();
    return n;
  }

  game::content::FightGore* gore = nullptr;
  game::WeaponCartridge cartridge;
};

TEST_F(FightGoreTest, ABulletIntoAZombieLeavesAHoleAndBlood) {
  game::ZombieInHome* z = Spawn(3, 0);
  Step(2);
  Shoot({-3, 1.35f});
  int holed = 0;
  // A holed part is known by its material: only one that has the CurrentHole property counts. The
  // list holds handles, so each is checked before use.
  for (const auto& ref : z->spritesRigidbodies)
    if (engine::SpriteRenderer* r = ref.Get())
      holed += r->sharedMaterial() && r->sharedMaterial()->HasProperty("CurrentHole");
  EXPECT_GE(holed, 1) << "the struck part shows a hole";
  EXPECT_GE(ActiveEffects("flesh"), 2) << "a drop and a puff";
  int drops = 0;
  // Passing false leaves out inactive objects, so drops waiting unused under the gore object are
  // not counted.
  for (const game::Blood* b : gore->gameObject()->GetComponentsInChildren<game::Blood>(false)) drops += b != nullptr;
  EXPECT_GE(drops, 1);
  EXPECT_EQ(ActiveEffects("concrete"), 0);
}

TEST_F(FightGoreTest, ALimbCutLooseBleedsAndTheGoreEndsWithItsScene) {
  game::ZombieInHome* z = Spawn(3, 0);
  Step(2);
  engine::SpriteRenderer* arm = z->spritesRigidbodies.back().Get();
  ASSERT_NE(arm, nullptr);
  // The seam is fetched once and used again after the gore object is destroyed, so it must not
  // depend on that object staying alive.
  game::IDamageGore* seam = game::DamageGore::Get();
  ASSERT_NE(seam, nullptr);
  // The limb is reported as cut directly through the seam, without tearing the body, so the blood
  // can only come from this call.
  seam->CutLoose(*arm, arm->transform()->position());
  EXPECT_GE(ActiveEffects("flesh"), 2);
  engine::Destroy(gore->gameObject());
  Step();
  EXPECT_EQ(game::content::FightGore::onStage.Get(), nullptr);
  seam->PunchHole(*arm, arm->transform()->position());  // no scene gore: nothing, no crash
  EXPECT_FALSE(arm->sharedMaterial() && arm->sharedMaterial()->HasProperty("CurrentHole"));
}

TEST_F(FightGoreTest, AKickThatLandsOnAZombieDrawsBlood) {
  game::ZombieInHome* z = Spawn(2.6f, 0);
  Step();
  // The animator is put at the start of this state, and the step lets it take hold before the kick
  // is tried.
  z->animator.Get()->Play("Удар", 0, 0.0f);
  Step();
  int hits = 0;
  game::ZombieInHome::PlayerStrike(prey->transform(), 1, [&] { ++hits; });
  // The callback has already run when PlayerStrike returns. Without a landed kick the blood check
  // below would mean nothing, so the test stops here.
  ASSERT_EQ(hits, 1);
  EXPECT_GE(ActiveEffects("flesh"), 2);
}

TEST_F(FightGoreTest, ABulletIntoAWallRaisesGritAndNoBlood) {
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  // The box is 1 wide and 10 high around this point: its near face is at x 3.5 and it spans y -5
  // to 5, so the shot from (0, 3) meets it well within the range of 30.
  wall->transform()->SetPosition({4, 0, 0});
  wall->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Static);
  auto* box = wall->AddComponent<engine::BoxCollider2D>();
  box->set_size({1, 10});
  // The collider's material decides which effect answers the hit, so without it no concrete effect
  // could be expected.
  box->set_sharedMaterial(game::content::ShooterMaterial("concrete"));
  Step();
  Shoot({0, 3});
  EXPECT_EQ(ActiveEffects("concrete"), 1);
  EXPECT_EQ(ActiveEffects("flesh"), 0);
}

TEST_F(FightGoreTest, TheHitRecordNamesTheColliderAndTheZombieAboveIt) {
  game::ZombieInHome* z = Spawn(3, 0);
  Step(2);
  game::HitBullet seen;
  // The hook copies the record into a local of this test by reference, so it must not be called
  // once the test has returned.
  game::WeaponCartridge::onDeliveredHit = [&](const game::HitBullet& h) { seen = h; };
  Shoot({-3, 1.35f});
  ASSERT_NE(seen.collider.Get(), nullptr);
  const game::BloodHit hit = game::content::BloodHitOf(seen);
  // The record keeps the struck part and its owner apart: collider is the transform of the part
  // that was hit, entity is the zombie's own transform further up.
  EXPECT_EQ(hit.collider.Get(), seen.collider->transform());
  EXPECT_EQ(hit.entity.Get(), z->transform());
  EXPECT_EQ(hit.point.x, seen.raycastHit.point.x);
  EXPECT_EQ(hit.idShot, seen.idShot);
}

}  // namespace

namespace {

// What a scene of holed zombies holds on to: the engine's kept assets, the damaged-sprite registry
// and the bytes of the renderers' hole composites.
struct HoledFigures {
  // The default comparison covers all four fields and compares the doubles exactly, which works
  // because each load adds the same texture sizes in the same order. The printed form leaves out
  // copiesMB, so a difference there alone prints two equal texts.
  size_t assets = 0, copies = 0;
  double compositeMB = 0, copiesMB = 0;
  bool operator==(const HoledFigures&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const HoledFigures& f) {
    return out << f.assets << " assets, " << f.copies << " copies, " << f.compositeMB << " MB";
  }
};

}  // namespace

TEST_F(FightGoreTest, TenReloadsOfThirtyHoledZombiesDoNotGrowTheMemory) {
  constexpr const char* kScene = "ThirtyHoledZombies";
  std::vector<engine::Ref<game::ZombieInHome>> zombies;
  // The builder runs anew on each load and repeats the fixture's setup, pointing gore at the new
  // scene's object. It captures locals of this test by reference, so the scene must not be loaded
  // after the test ends.
  engine::SceneManager::Register(kScene, [this, &zombies](engine::Scene&) {
    game::WeaponCartridge::ResetStatics();
    game::content::InstallZombieWiring();
    gore = game::content::InstallFightGore();
    game::content::EnsureZombieDamageCopies();
    engine::GameObject* t = game::content::BuildZombieTemplate({});
    zombies.clear();
    for (int i = 0; i < 30; ++i) {
      engine::GameObject* go = engine::Instantiate(t);
      // Ten zombies to a row, 2 apart, with rows 3 apart: number 23 stands at x 6, y 6.
      go->transform()->SetPosition({static_cast<float>(i % 10) * 2.0f, static_cast<float>(i / 10) * 3.0f, 0});
      auto* z = go->GetComponent<game::ZombieInHome>();
      z->character = character;
      // Standing still keeps the zombies in the same places, so the loads can be compared.
      z->speedMove = 0;
      zombies.emplace_back(z);
    }
  });
  std::vector<HoledFigures> loads;
  for (int load = 0; load < 10; ++load) {
    engine::SceneManager::LoadScene(kScene);
    // LoadScene only asks for the scene; the builder runs when the pending load is applied here,
    // so the handles are not filled before this line.
    eng.ApplyPendingSceneLoad();
    Step(2);
    HoledFigures f;
    for (const auto& ref : zombies)
      for (const auto& part : ref.Get()->spritesRigidbodies)
        if (engine::SpriteRenderer* r = part.Get()) {
          // Three holes go into each part, at local (0, 0), (0.02, -0.05) and (0.04, -0.10),
          // turned into world points as PunchHole expects.
          for (int h = 0; h < 3; ++h)
            game::DamageGore::Get()->PunchHole(*r, r->transform()->TransformPoint({0.02f * h, -0.05f * h}));
          // A part with holes draws from a texture other than its sprite's own, and only such
          // textures are summed. At 4 bytes a pixel, 512 by 512 makes 1 MB.
          const auto source = r->PrepareDrawSource();
          if (source.texture && source.texture != r->sprite()->texture())
            f.compositeMB += 4.0 * source.texture->width() * source.texture->height() / (1024.0 * 1024.0);
        }
    Step(2);
    f.assets = eng.GetModule<engine::AssetStore>().size();
    f.copies = game::SpriteWithDamage::sprites().size();
    for (const game::ObjectDamage& d : game::SpriteWithDamage::sprites())
      if (const engine::Sprite* s = d.sprite(); s && s->texture())
        f.copiesMB += 4.0 * s->texture()->width() * s->texture()->height() / (1024.0 * 1024.0);
    loads.push_back(f);
  }
  // Guards the comparison below, which would also pass if no part had been holed and all sums were
  // zero.
  EXPECT_GT(loads.front().compositeMB, 0.5) << "thirty zombies' parts are holed";
  // Later loads are held against the second, not the first, because the first may still fill
  // stores that stay. Any growth from load to load then fails.
  for (size_t i = 1; i < loads.size(); ++i) EXPECT_EQ(loads[i], loads[1]) << "load " << i + 1;
  std::printf("30 holed zombies: %.2f MB of hole composites, %zu kept assets, %zu damaged copies of %.2f MB\n",
              loads.back().compositeMB, loads.back().assets, loads.back().copies, loads.back().copiesMB);
}
