// EntityTriggers: which colliders of a body are collected, which ones a switch touches, and the
// entity's notice.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_material_2d.h"
#include "zombies/entity_triggers.h"

namespace {

// Keeps the notices in the order they arrive, so a test can check both their values and their
// number.
class SwitchedEntity : public game::HittableEntity {
  ENGINE_COMPONENT(SwitchedEntity)
 public:
  std::vector<bool> switches;
  void OnSwitchTriggers(bool value) override { switches.push_back(value); }
  void OnHitBullet(const game::HitBullet&) override {}
};

class EntityTriggersTest : public ::testing::Test {
 protected:
  engine::BoxCollider2D* AddBox(engine::GameObject* parent, bool trigger, bool withMaterial, bool active = true) {
    auto* go = engine::GameObject::Create("Part", parent->transform());
    go->SetActive(active);
    auto* c = go->AddComponent<engine::BoxCollider2D>();
    c->set_isTrigger(trigger);
    if (withMaterial) c->set_sharedMaterial(&flesh);
    // The collider starts disabled, so one found enabled later can only have been turned on by the
    // switch.
    c->set_enabled(false);
    return c;
  }
  engine::Engine eng;
  engine::PhysicsMaterial2D flesh{"Flesh"};
};

TEST_F(EntityTriggersTest, SwitchTouchesOnlyTriggersWithAMaterial) {
  auto* root = engine::GameObject::Create("Zombie");
  auto* entity = root->AddComponent<SwitchedEntity>();
  auto* fleshTrigger = AddBox(root, true, true);
  auto* bareTrigger = AddBox(root, true, false);
  auto* solid = AddBox(root, false, true);
  auto* hiddenTrigger = AddBox(root, true, true, /*active=*/false);

  game::EntityTriggers triggers(entity);
  // All four are collected, the solid one and the one without a material too. The choice is made
  // when switching, not when collecting.
  ASSERT_EQ(triggers.colliders.size(), 4u);  // inactive parts included

  triggers.SetActiveTriggers(true);
  EXPECT_TRUE(fleshTrigger->enabled());
  // The switch sets the collider's own flag, which reads true even while its object is inactive.
  EXPECT_TRUE(hiddenTrigger->enabled());
  EXPECT_FALSE(bareTrigger->enabled());
  EXPECT_FALSE(solid->enabled());

  triggers.SetActiveTriggers(false);
  EXPECT_FALSE(fleshTrigger->enabled());
  EXPECT_FALSE(hiddenTrigger->enabled());
  EXPECT_EQ(entity->switches, (std::vector<bool>{true, false}));
}

TEST_F(EntityTriggersTest, UpdateTriggersSeesTheBodyAsItIsNow) {
  auto* root = engine::GameObject::Create("Zombie");
  auto* entity = root->AddComponent<SwitchedEntity>();
  auto* gone = AddBox(root, true, true);
  game::EntityTriggers triggers(entity);
  // The collider is gone for handles at once, but its entry stays in the list until UpdateTriggers
  // rebuilds it.
  engine::Destroy(gone->gameObject());
  triggers.SetActiveTriggers(true);  // the destroyed collider is skipped
  auto* added = AddBox(root, true, true);
  triggers.SetActiveTriggers(true);
  EXPECT_FALSE(added->enabled()) << "not collected yet";
  triggers.UpdateTriggers();
  // The list is rebuilt, not added to: the destroyed collider drops out and the new one comes in,
  // which leaves one entry instead of two.
  EXPECT_EQ(triggers.colliders.size(), 1u);
  triggers.SetActiveTriggers(true);
  EXPECT_TRUE(added->enabled());
  eng.Frame(0.02);
}

TEST_F(EntityTriggersTest, GoneEntityIsNotNotified) {
  auto* root = engine::GameObject::Create("Zombie");
  auto* entity = root->AddComponent<SwitchedEntity>();
  AddBox(root, true, true);
  game::EntityTriggers triggers(entity);
  // Destroy only marks the object until the next frame. The handle inside the triggers already
  // reads null, while the raw entity pointer can still be read below to see that no notice came.
  engine::Destroy(root);
  EXPECT_TRUE(triggers.entity.IsNull());  // the interface handle follows the object
  triggers.SetActiveTriggers(true);
  EXPECT_TRUE(entity->switches.empty());
  // With the entity gone, collecting again leaves an empty list instead of keeping the old
  // colliders.
  triggers.UpdateTriggers();
  EXPECT_TRUE(triggers.colliders.empty());
  eng.Frame(0.02);
}

}  // namespace
