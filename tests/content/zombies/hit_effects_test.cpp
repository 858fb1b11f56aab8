// The hit effects per physics material: every material has its records and pools, the materials
// are shared by name, and a hit on concrete raises grit at the spot.
#include "content/zombies/hit_effects.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

using namespace game::content;

TEST(HitEffects, EveryMaterialHasItsPoolsAndAHitPutsOneEffectOfEachRecord) {
  engine::Engine eng;
  auto* parent = engine::GameObject::Create("Effects");
  std::vector<game::EffectHitMaterial> effects = BuildHitEffects(parent->transform());
  std::set<std::string> covered;
  for (const game::EffectHitMaterial& e : effects) {
    ASSERT_NE(e.material, nullptr);
    covered.insert(e.material->name());
    EXPECT_FALSE(e.sceneBlood.empty());
    for (const auto& b : e.sceneBlood) EXPECT_NE(b, nullptr);
  }
  EXPECT_EQ(covered.size(), std::size(kHitMaterials));
  EXPECT_EQ(HitMaterial("wood"), HitMaterial("wood"));
  EXPECT_EQ(HitMaterial("cheese"), nullptr);
  EXPECT_EQ(ImpactSound("glass"), "sfx/impact/glass.wav");

  game::BloodHit hit;
  hit.point = {1, 2};
  hit.collider = engine::GameObject::Create("Wall")->transform();
  PlayHitEffects(effects, HitMaterial("concrete"), hit);
  PlayHitEffects(effects, nullptr, hit);  // a collider without a material: nothing
  int active = 0;
  for (const game::EffectHitMaterial& e : effects)
    for (const auto& b : e.sceneBlood) active += b->gameObject()->activeSelf();
  EXPECT_EQ(active, 1);
  EXPECT_EQ(engine::GameObject::Find("concrete.Grit.0")->activeSelf(), true);
}

}  // namespace
