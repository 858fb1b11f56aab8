/*
 * Sets the engine-wide rules a zombie level relies on, which must be in place before its objects
 * are created, and supplies its camera and the translation of its finished canvases.
 */
#include "content/zombies/level_setup.h"

#include "content/zombies/shooter_materials.h"
#include "content/zombies/zombie_wiring.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sorting.h"
#include "platform/ui/canvas.h"
#include "player/camera_game.h"
#include "player/weapon_cartridge.h"
#include "shell/localization_text.h"

namespace game::content {

void PrepareZombieLevel() {
  engine::SortingLayers::Set({"Background", "Default", "Characters", "Effects"});
  engine::LayerMask::SetLayerName(kTargetLayer, "Target");
  engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
  engine::Physics2D::IgnoreLayerCollision(kTargetLayer, kTargetLayer, true);
  engine::Physics2D::IgnoreLayerCollision(kTargetLayer, kPlayerLayer, true);
  // Static state outlives a scene, so without this the level would start with what the previous
  // one left.
  WeaponCartridge::ResetStatics();
  InstallZombieWiring();
}

void AddLevelCamera(float x, float floorY, float leftWall, float rightWall) {
  engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
  camGo->set_tag("MainCamera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->set_orthographicSize(3.6f);
  cam->set_backgroundColor({0.1f, 0.09f, 0.11f, 1});
  // With the default floor at -2.4 the camera sits at y = 0.6 and sees from -3.0 to 4.2.
  camGo->transform()->SetPosition({x, floorY + 3.0f, -10});
  auto* follow = camGo->AddComponent<CameraGame>();
  // Half the view's width at 16:9: 3.6 * 16 / 9 = 6.4.
  follow->width = 6.4f;
  follow->leftWall = leftWall;
  follow->rightWall = rightWall;
  follow->slide = 0;
}

void LocalizeLevelTexts() {
  // The flag includes inactive canvases, so hidden ones are translated too.
  for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>(true)) LocalizeSceneTexts(c->gameObject());
}

}  // namespace game::content
