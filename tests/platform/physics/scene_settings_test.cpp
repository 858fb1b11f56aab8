// Gravity, iterations and the layer matrix are each scene's own: a single load starts the next
// scene from the defaults, an additive load keeps what the loaded scenes set.
#include "physics_fixture.h"

namespace physicstest {
namespace {

using SceneSettings = PhysicsTest;

TEST_F(SceneSettings, ASingleLoadStartsFromTheDefaultsAndAnAdditiveOneKeepsThem) {
  SceneManager::Register("Moon", [this](Scene&) {
    world.set_gravity({0, -1.6f});
    world.velocityIterations = 3;
    world.IgnoreLayerCollision(8, 8);
  });
  Vector2 seenByPlain{1, 1};
  bool plainSeesZombiesCollide = false;
  SceneManager::Register("Plain", [&](Scene&) {
    seenByPlain = world.gravity();
    plainSeesZombiesCollide = !world.GetIgnoreLayerCollision(8, 8);
  });
  SceneManager::Register("Overlay", [](Scene&) {});

  // A falling zombie kept across loads sees the open matrix again after the single load.
  GameObject* keeper = Box("keeper", {0, 5}, {1, 1}, true);
  keeper->set_layer(8);
  DontDestroyOnLoad(keeper);
  GameObject* other = Box("other", {0, 0}, {1, 1}, true, RigidbodyType2D::Static);
  other->set_layer(8);
  DontDestroyOnLoad(other);

  SceneManager::LoadScene("Moon");
  Steps(1);
  SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
  Steps(1);
  EXPECT_EQ(world.gravity(), (Vector2{0, -1.6f}));
  EXPECT_TRUE(world.GetIgnoreLayerCollision(8, 8));
  EXPECT_EQ(world.velocityIterations, 3);

  SceneManager::LoadScene("Plain");
  Steps(1);
  EXPECT_EQ(seenByPlain, PhysicsWorld2D::kDefaultGravity);
  EXPECT_TRUE(plainSeesZombiesCollide);
  EXPECT_EQ(world.velocityIterations, PhysicsWorld2D::kDefaultVelocityIterations);
  Steps(150);
  EXPECT_GT(keeper->transform()->position().y, 0.9f) << "the kept zombie lands on the other again";
}

}  // namespace
}  // namespace physicstest
