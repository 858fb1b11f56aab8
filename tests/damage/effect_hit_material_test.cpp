// Hit effects per physics material: the pool fills with named copies, free effects go first, an
// empty pool does nothing, and an effect whose collider is gone is simply reused.
#include "damage/effect_hit_material.h"

#include <gtest/gtest.h>

#include "damage/gore_fixtures.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/resources/asset_store.h"

namespace {

// Sets up one effect for the Flesh material with an inactive template. The tests fill its pool
// through either form of AddObjects and then send hits at one limb.
class EffectHitMaterialTest : public goretest::GoreTest {
 protected:
  EffectHitMaterialTest() {
    flesh = std::make_shared<engine::PhysicsMaterial2D>("Flesh");
    // The effect stores a raw pointer to the material, so the store is given a share in it as
    // well.
    engine::AssetStore::Keep(flesh);
    effect.material = flesh.get();
    auto* t = engine::GameObject::Create("Puff");
    effect.drops = t->AddComponent<game::BloodBase>();
    t->SetActive(false);
    parent = engine::GameObject::Create("Effects");
    target = engine::GameObject::Create("Limb");
  }
  game::BloodHit HitAt(engine::Vector2 p) {
    game::BloodHit h;
    h.point = p;
    h.collider = target->transform();
    return h;
  }
  std::shared_ptr<engine::PhysicsMaterial2D> flesh;
  game::EffectHitMaterial effect;
  engine::GameObject *parent = nullptr, *target = nullptr;
};

TEST_F(EffectHitMaterialTest, ThePoolFillsWithNamedCopiesAndHitsTakeFreeEffectsFirst) {
  effect.max = 3;
  effect.AddObjects(parent->transform());
  ASSERT_EQ(effect.sceneBlood.size(), 3u);
  // A copy's name is made of the material, the template and its index, starting at 0. Copies are
  // inactive until a hit takes them.
  EXPECT_EQ(effect.sceneBlood[2]->gameObject()->name(), "Flesh.Puff.2");
  EXPECT_FALSE(effect.sceneBlood[0]->gameObject()->activeSelf());
  effect.OnHitBullet(HitAt({1, 1}));
  effect.OnHitBullet(HitAt({2, 1}));
  effect.OnHitBullet(HitAt({3, 1}));
  // While free effects remain they are taken in index order, so slot i holds the hit at x 1 + i.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(effect.sceneBlood[i]->gameObject()->activeSelf()) << i;
    EXPECT_FLOAT_EQ(effect.sceneBlood[i]->transform()->position().x, 1.0f + i);
  }
  // All busy: the one that drifted farthest from its collider is taken over.
  effect.sceneBlood[0]->gameObject()->SetActive(false);
  // Slot 0 was just switched off and the other two are still active, so the hit must go to slot 0
  // and not take over a busy one.
  effect.OnHitBullet(HitAt({9, 9}));
  EXPECT_FLOAT_EQ(effect.sceneBlood[0]->transform()->position().x, 9) << "the free one first";
}

TEST_F(EffectHitMaterialTest, AnEmptyPoolDoesNothingAndAGoneColliderMeansReuse) {
  effect.OnHitBullet(HitAt({1, 1}));  // never filled
  effect.AddObjects(std::vector<game::BloodBase*>{});
  EXPECT_TRUE(effect.sceneBlood.empty());

  effect.max = 1;
  effect.AddObjects(parent->transform());
  effect.OnHitBullet(HitAt({1, 1}));
  // The single effect is still active, but the collider it was placed on no longer exists. There
  // is no distance to measure to it, so the next hit takes the effect over.
  engine::Destroy(target);
  eng.Frame(0.016f);
  // HitAt reads the target's transform, so a live object has to stand in before the next hit is
  // built.
  target = engine::GameObject::Create("Other");
  effect.OnHitBullet(HitAt({4, 4}));
  EXPECT_FLOAT_EQ(effect.sceneBlood[0]->transform()->position().x, 4);
}

TEST_F(EffectHitMaterialTest, ASharedListKeepsOneColliderSlotPerEffect) {
  auto* a = engine::GameObject::Create("A")->AddComponent<game::BloodBase>();
  auto* b = engine::GameObject::Create("B")->AddComponent<game::BloodBase>();
  // The size of 1 does not limit a list that is handed in: both effects are kept.
  effect.max = 1;
  effect.AddObjects(std::vector<game::BloodBase*>{a, b});
  ASSERT_EQ(effect.sceneBlood.size(), 2u);
  effect.AddObjects(parent->transform());  // nothing empty to fill
  // Four hits on two effects: the first two take the free ones, and the last two have to choose
  // between busy ones, which needs a remembered collider for each effect in the list.
  for (int i = 0; i < 4; ++i) effect.OnHitBullet(HitAt({static_cast<float>(i), 0}));
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_TRUE(b->gameObject()->activeSelf());
}

}  // namespace
