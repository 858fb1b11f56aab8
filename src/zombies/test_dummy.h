// TestDummy: the training dummy, a hittable entity of kinematic parts that hang still until it is
// knocked down. Bullets punch holes into its sprites and push its parts but take no health; a kick
// from close by knocks a standing dummy down, and its parts then fall as a ragdoll. Fallen dummies
// are kept in a ring of a few slots (newest first; the oldest goes), standing ones in two slots
// that kicks look through. ManagerTestDummy brings one dummy into a scene after a delay and slides
// it along to a stop line.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"
#include "zombies/weapon_cartridge_entity.h"

namespace engine {
class Material;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class TestDummy : public HittableEntity {
  ENGINE_COMPONENT(TestDummy)
 public:
  static constexpr int kStandingSlots = 2;
  static constexpr float kStrikeReach = 3.5f;
  static inline int kills = 0;
  static std::vector<engine::Ref<TestDummy>>& ragdolls();
  static std::array<engine::Ref<TestDummy>, kStandingSlots>& entities();
  static int maxRagdolls() { return static_cast<int>(ragdolls().size()); }
  // A new empty ring of at least one slot.
  static void set_maxRagdolls(int n);

  std::shared_ptr<engine::Material> materialHolesSkin;
  std::vector<engine::Ref<engine::SpriteRenderer>> spritesRigidbodies;
  std::vector<engine::Ref<engine::Rigidbody2D>> rigidbodies;

  void Start() override;
  void OnDestroy() override;
  void Death() override;
  void OnSwitchTriggers(bool) override {}
  // Holes at the hit in the sprites of the parts next to it, and a push of those parts.
  void OnHitBullet(const HitBullet& hit) override;

  // Knocks down up to `hits` standing dummies within reach of the player; true when one fell.
  static bool PlayerStrike(const engine::Transform& player, int hits);

  static void ResetStatics();
  ENGINE_STATIC_RESET(ResetStatics);
};

class ManagerTestDummy : public engine::Component {
  ENGINE_COMPONENT(ManagerTestDummy)
 public:
  float timeStart = 0;
  float speed = 0;  // units per second along x; the sign is the direction
  float lineStop = 0;
  std::vector<engine::Ref<engine::GameObject>> entities;  // dummy templates
  engine::Ref<Entity> dummyOnStage;

  void Start() override;
  void Update() override;
  // A copy of one of the templates, at random, at the manager's position.
  void Create();

  // The slide of one frame: speed x frame time cut to thousandths towards zero.
  static float SlideStep(float speed, float deltaTime);

  static void DeclareMethods(engine::MethodTable& m);
};

}  // namespace game
