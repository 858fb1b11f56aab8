/*
 * Assembles the endless fight in one walled room: the set, the armed player, a spawner with
 * templates for each zombie kind, the log and the key controls. BuildFight runs straight down, and
 * the player has to come before the pause menu, kick and keys that attach to him. Once the scene
 * runs, FightSpawner sends in copies of the templates prepared here and FightLog reports its
 * totals at the end. The registered scene takes its bot from the autoplay option, while a direct
 * caller of BuildFight chooses for itself.
 */
#include "content/zombies/fight_scene.h"

#include "content/art_sprite.h"
#include "content/zombies/fight_components.h"
#include "content/zombies/fight_gore.h"
#include "content/zombies/level_displays.h"
#include "content/zombies/level_setup.h"
#include "content/zombies/player_prefab.h"
#include "content/zombies/range_components.h"
#include "content/zombies/run_scenes.h"
#include "content/zombies/shooter_materials.h"
#include "content/zombies/zombie_damage_lists.h"
#include "content/zombies/zombie_prefab.h"
#include "content/zombies/zombie_wiring.h"
#include "platform/anim/controller_cache.h"
#include "platform/core/engine.h"
#include "platform/core/launch_options.h"
#include "platform/core/scene.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "zombies/zombie_characteristic.h"
#include "zombies/zombie_in_home.h"

namespace game::content {

namespace {

constexpr float kFloorY = -2.4f;
constexpr float kLeftWall = -9.5f, kRightWall = 9.5f;

void Solid(const char* name, engine::Vector2 center, engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPosition({center.x, center.y, 0});
  go->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Static);
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->set_size(size);
  // Bullet effects are chosen by material name, so without one a hit on the floor or a wall would
  // leave no mark.
  box->set_sharedMaterial(ShooterMaterial("concrete"));
}

void Backdrop(const char* name, const char* path, int cols, int rows, engine::Vector2 pivot, int order) {
  engine::GameObject* go = engine::GameObject::Create(name);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(TiledSpriteOf(path, cols, rows, pivot));
  r->set_sortingLayerName("Background");
  r->set_sortingOrder(order);
  // Every backdrop sits at the floor line and its pivot decides the side: pivot y 0 makes the
  // wallpaper rise from it, pivot y 1 hangs the boards below.
  go->transform()->SetPosition({0, kFloorY, 0});
}

void BuildFightScene(engine::Scene&) { BuildFight(engine::GetLaunchOptions().autoplay); }

}  // namespace

// The flag only decides whether a FightBot is added at the end; the scene is otherwise the same.
void BuildFight(bool bot) {
  PrepareZombieLevel();
  InstallFightGore();
  AddLevelCamera(0, kFloorY, kLeftWall, kRightWall);

  Backdrop("Wallpaper", "art/world/wall.png", 18, 6, {0.5f, 0}, 0);
  Backdrop("Boards", "art/world/floor.png", 18, 2, {0.5f, 1}, 1);
  // The centre lies half the thickness below the floor line, so the top is at -3.0 + 0.6 = -2.4,
  // exactly kFloorY. The width of 19 + 6 = 25 carries the floor beneath both walls.
  Solid("Floor", {0, kFloorY - 0.6f}, {kRightWall - kLeftWall + 6, 1.2f});
  Solid("WallLeft", {kLeftWall - 1.5f, 1}, {1, 10});
  Solid("WallRight", {kRightWall + 1.5f, 1}, {1, 10});

  const WeaponTable table = LoadWeaponTable();
  WeaponBuildContext context;
  // The context points at the local table, so the pointer must not be used after BuildFight
  // returns.
  context.table = &table;
  context.floorY = kFloorY;
  ShooterPlayerSettings settings;
  settings.x = 0;
  settings.floorY = kFloorY;
  settings.leftWall = -6;
  settings.rightWall = 6;
  // The fallback takes the first weapon, which requires a table with at least one entry.
  settings.mainWeapon = table.FindWeapon("smg") ? "smg" : table.weapons.front().id;
  settings.backupWeapon = "pistol";
  ShooterPlayer shooter = BuildShooterPlayer(settings, context);
  // The fight never ends by itself: its pause menu is the way back to the menu.
  AddLevelPause(shooter, RunMainMenuScene());
  if (Player* p = shooter.player.Get()) p->gameObject()->AddComponent<PlayerPrey>()->player = p;
  // The kick lands on the zombies and corpses in reach.
  if (PlayerMove* mover = shooter.mover.Get())
    mover->strikeResolver = [](engine::Transform& character, int hits, const std::function<void()>& onHit) {
      return ZombieInHome::PlayerStrike(&character, hits, onHit);
    };

  engine::GameObject* control = engine::GameObject::Create("Fight");
  auto* spawner = control->AddComponent<FightSpawner>();
  // Zombies enter at -9.2 and 9.2, just inside the room's edges and well outside the player's
  // limits of -6 and 6.
  spawner->leftX = kLeftWall + 0.3f;
  spawner->rightX = kRightWall - 0.3f;
  spawner->controllerBreakLegs = engine::ControllerCache::Load("zombies/zombie_break_legs.json");
  EnsureZombieDamageCopies();
  for (ZombieKind& kind : LoadZombieKinds()) {
    FightSpawner::Entry e;
    ZombieTemplateSettings t;
    t.skin = kind.skin;
    t.floorY = kFloorY;
    // Two templates per kind, because Spawn sets only the position and the sign of the speed, not
    // the facing. The one from the right is built facing left.
    e.fromLeft = BuildZombieTemplate(t);
    t.faceLeft = true;
    e.fromRight = BuildZombieTemplate(t);
    e.sounds = ZombieSounds::Load(kind.sounds);
    // The kind is moved away here, so its skin and sounds have to be read before this line.
    e.kind = std::move(kind);
    // The order of entries is the order in which the kinds take turns, and the first entry's pain
    // sounds also serve every zombie as its slicing sounds.
    spawner->entries.push_back(std::move(e));
  }
  auto* log = control->AddComponent<FightLog>();
  log->spawner = spawner;
  auto* keys = control->AddComponent<DesktopControls>();
  keys->left = shooter.controls.left;
  keys->right = shooter.controls.right;
  keys->kick = shooter.controls.kick;
  keys->mainWeapon = shooter.controls.mainWeapon;
  keys->addonWeapon = shooter.controls.addonWeapon;
  keys->use = shooter.controls.use;
  keys->reload = shooter.controls.reload;
  LocalizeLevelTexts();
  if (bot) {
    // With keepMiddle left on, the bot walks back once the player is more than 2.5 from the
    // centre. Without a player its Update returns at once.
    auto* b = control->AddComponent<FightBot>();
    if (Player* p = shooter.player.Get()) b->player = p->transform();
  }
}

void RegisterFightScene() { engine::SceneManager::Register(kFightScene, BuildFightScene); }

}  // namespace game::content
