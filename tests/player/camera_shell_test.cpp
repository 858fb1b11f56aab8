// The level camera between its walls, and the pooled shells.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "player/camera_game.h"
#include "player/player.h"
#include "player/weapon_shell.h"

namespace {

// Checks the camera's half view width of 4 against walls at -10 and 10, then against walls closer
// together than the view itself.
TEST(CameraGame, FollowsBetweenTheWallsAndANarrowLevelKeepsItCentred) {
  engine::Engine eng;
  auto* player = engine::GameObject::Create("Player")->AddComponent<game::Player>();
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  auto* cam = go->AddComponent<engine::Camera>();
  cam->set_aspect(16.0f / 9);
  auto* follow = go->AddComponent<game::CameraGame>();
  follow->width = 4;
  follow->leftWall = -10;
  follow->rightWall = 10;
  follow->player = player;
  eng.Frame(1.0 / 60);
  // The orthographic size is half the view height, so a half width of 4 at 16:9 gives 4 / (16 / 9)
  // = 2.25.
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 2.25f);
  player->transform()->SetPosition({100, 0, 0});
  eng.Frame(1.0 / 60);
  // The centre stops half a view short of the wall, at 10 - 4 = 6, although the player stands at
  // 100.
  EXPECT_FLOAT_EQ(go->transform()->position().x, 6);
  EXPECT_FLOAT_EQ(follow->normalDist, 1);
  player->transform()->SetPosition({0, 0, 0});
  eng.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(follow->normalDist, 0.5f);
  EXPECT_FLOAT_EQ(game::CameraGame::ClampBetween(3, 5, -5), 0);  // min above max: the middle
  // Walls at -2 and 2 give a lower limit of -2 + 4 = 2 and an upper one of 2 - 4 = -2. The limits
  // cross, so the camera lands on their middle, 0.
  follow->leftWall = -2;
  follow->rightWall = 2;
  go->transform()->SetPosition({7, 0, 0});
  follow->ClampPosition(*cam);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 0);
}

TEST(WeaponShell, APoolOfThreeThrowsTwoAtATimeInTurnAndAHiddenShellFadesAtTheFloor) {
  engine::Engine eng;
  engine::Physics2D::set_gravity({0, -10});
  engine::GameObject* tmpl = engine::GameObject::CreateTemplate("Shell");
  tmpl->AddComponent<engine::SpriteRenderer>();
  auto* shell = tmpl->AddComponent<game::WeaponShell>();
  shell->ground = -1;
  shell->hide = true;
  game::SourceWeaponShell source;
  source.original = shell;
  source.numCreate = 3;
  source.quantity = 2;
  source.impulse = 3;
  source.angle = 90;
  source.Prepare("Gun");
  ASSERT_EQ(source.pool().size(), 3u);
  EXPECT_EQ(source.pool()[0]->gameObject()->name(), "Gun.Shell");
  engine::Transform* weapon = engine::GameObject::Create("Gun")->transform();
  source.Reset(*weapon);
  // The index wraps over the pool of three: the first throw takes shells 0 and 1, the second takes
  // 2 and 0, leaving 1 as next.
  EXPECT_EQ(source.current(), 2);
  source.Reset(*weapon);
  EXPECT_EQ(source.current(), 1);
  // Shell 1 belongs to the first throw only, so the second Reset has not restarted it.
  game::WeaponShell* thrown = source.pool()[1].Get();
  ASSERT_TRUE(thrown->gameObject()->activeSelf());
  // The 240 frames, four seconds at 60 per second, bound the wait if the shell never hides.
  for (int i = 0; i < 240 && thrown->gameObject()->activeSelf(); ++i) eng.Frame(1.0 / 60);
  EXPECT_FALSE(thrown->gameObject()->activeSelf());
  EXPECT_LE(thrown->transform()->position().y, -1 + 1e-3);
}

}  // namespace
