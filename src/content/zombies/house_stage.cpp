/*
 * Assembles the scenery, player and zombie spawners that house levels have in common.
 * BuildHouseStage applies the level's global rules first, then adds camera, pictures and solids,
 * and only then the player, because the displays, the chooser and the desktop keys all attach to
 * the player it gets back. HouseKindTemplates turns the zombie assets into named prototypes, and
 * AddHouseSpawner looks kinds up by those names, so a scene needs the templates before it can fill
 * a spawner.
 */
#include "content/zombies/house_stage.h"

#include <algorithm>
#include "content/zombies/level_setup.h"
#include "content/zombies/zombie_wiring.h"

#include "content/art_sprite.h"
#include "content/zombies/fight_components.h"
#include "content/zombies/level_displays.h"
#include "content/zombies/range_components.h"
#include "content/zombies/run_scenes.h"
#include "content/zombies/shooter_materials.h"
#include "content/zombies/zombie_damage_lists.h"
#include "content/zombies/zombie_prefab.h"
#include "encounters/manager_zombies.h"
#include "platform/anim/controller_cache.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "zombies/zombie_characteristic.h"
#include "zombies/zombie_in_home.h"
#include "zombies/zombie_kind.h"

namespace game::content {

using engine::Vector2;

// The body is static, so floor and walls stay put whatever lands on them or runs into them.
void HouseSolid(const char* name, Vector2 center, Vector2 size) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPosition({center.x, center.y, 0});
  go->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Static);
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->set_size(size);
  box->set_sharedMaterial(ShooterMaterial("concrete"));
}

engine::SpriteRenderer* HousePicture(const std::string& name, std::shared_ptr<engine::Sprite> sprite, Vector2 at,
                                     const char* layer, int order, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(std::move(sprite));
  r->set_sortingLayerName(layer);
  r->set_sortingOrder(order);
  go->transform()->SetPosition({at.x, at.y, 0});
  return r;
}

// Layers, camera, walls, floor and the player: what every house scene shares.
ShooterPlayer BuildHouseStage(const HouseLook& look, float playerX) {
  PrepareZombieLevel();
  AddLevelCamera(playerX, kHouseFloorY, look.left, look.right);

  const float middle = (look.left + look.right) / 2;
  // A long level gets its wallpaper in pieces of at most a room's width, so only the pieces in
  // view cost drawing time.
  constexpr int kPieceTiles = 18;
  // The pattern is one tile narrower than the level, and at least one tile wide. The default walls
  // at -9.5 and 9.5 are 19 apart, which gives 18 tiles starting at x = -9.
  const int tiles = std::max(1, static_cast<int>(look.right - look.left) - 1);
  const float first = middle - static_cast<float>(tiles) / 2;
  // Walls 50 apart give 49 tiles, laid as pieces of 18, 18 and 13. The first piece keeps the plain
  // name and the next ones are numbered from 2, as in "Wallpaper2".
  for (int done = 0, piece = 0; done < tiles; done += kPieceTiles, ++piece) {
    const int n = std::min(kPieceTiles, tiles - done);
    const std::string suffix = piece == 0 ? "" : std::to_string(piece + 1);
    const Vector2 at{first + static_cast<float>(done), kHouseFloorY};
    HousePicture("Wallpaper" + suffix, TiledSpriteOf("art/world/wall.png", n, 6, {0, 0}), at, "Background", 0)
        ->set_color(look.wall);
    HousePicture("Boards" + suffix, TiledSpriteOf("art/world/floor.png", n, 2, {0, 1}), at, "Background", 1)
        ->set_color(look.floor);
  }
  // The centre lies half the thickness below the floor line, so the top face is exactly at
  // kHouseFloorY: -3.0 + 0.6 = -2.4. The 6 extra units carry the floor 3 past each end, under both
  // side walls.
  HouseSolid("Floor", {middle, kHouseFloorY - 0.6f}, {look.right - look.left + 6, 1.2f});
  // Each wall's inner face stands 1 unit outside the level's range. With the default left end of
  // -9.5 this one spans -11.5 to -10.5.
  HouseSolid("WallLeft", {look.left - 1.5f, 1}, {1, 10});
  HouseSolid("WallRight", {look.right + 1.5f, 1}, {1, 10});

  // Static because the build context keeps a pointer to the table; it is loaded on the first call
  // and shared by later stages.
  static const WeaponTable table = LoadWeaponTable();
  WeaponBuildContext context;
  context.table = &table;
  context.floorY = kHouseFloorY;
  ShooterPlayerSettings settings;
  settings.x = playerX;
  settings.floorY = kHouseFloorY;
  // The player stops half a unit inside the range given to the camera, at -9 and 9 by default.
  settings.leftWall = look.left + 0.5f;
  settings.rightWall = look.right - 0.5f;
  // Without an "smg" the first weapon of the table is taken, so the table must hold at least one.
  settings.mainWeapon = table.FindWeapon("smg") ? "smg" : table.weapons.front().id;
  settings.backupWeapon = "pistol";
  // The same flag adds the chooser below, which lists the whole table, so the two must stay tied
  // together.
  settings.keepAllWeapons = look.weaponChooser;
  ShooterPlayer shooter = BuildShooterPlayer(settings, context);
  AddLevelDisplays(shooter, RunMainMenuScene());
  if (look.weaponChooser) AddWeaponChooser(shooter, table, settings.mainWeapon, settings.backupWeapon);
  if (Player* p = shooter.player.Get()) p->gameObject()->AddComponent<PlayerPrey>()->player = p;
  if (PlayerMove* mover = shooter.mover.Get())
    mover->strikeResolver = [](engine::Transform& character, int hits, const std::function<void()>& onHit) {
      return ZombieInHome::PlayerStrike(&character, hits, onHit);
    };
  // The use button shows only inside an interaction area.
  if (engine::Button* use = shooter.controls.use.Get()) use->gameObject()->SetActive(false);

  engine::GameObject* control = engine::GameObject::Create("Controls");
  auto* keys = control->AddComponent<DesktopControls>();
  keys->left = shooter.controls.left;
  keys->right = shooter.controls.right;
  keys->kick = shooter.controls.kick;
  keys->mainWeapon = shooter.controls.mainWeapon;
  keys->addonWeapon = shooter.controls.addonWeapon;
  keys->use = shooter.controls.use;
  keys->reload = shooter.controls.reload;
  return shooter;
}

// The kinds of the zombie assets, with left-facing templates, loaded once per process.
std::vector<KindTemplate> HouseKindTemplates() {
  std::vector<KindTemplate> out;
  auto breakLegs = engine::ControllerCache::Load("zombies/zombie_break_legs.json");
  EnsureZombieDamageCopies();  // made by the loading screen unless the house was opened straight away
  for (ZombieKind& kind : LoadZombieKinds()) {
    // The character supplies the name that spawner tables refer to, so a kind without one could
    // not be looked up.
    if (!kind.character) continue;
    ZombieTemplateSettings t;
    t.skin = kind.skin;
    t.floorY = kHouseFloorY;
    t.faceLeft = true;
    engine::GameObject* prototype = BuildZombieTemplate(t);
    if (ZombieInHome* z = prototype ? prototype->GetComponent<ZombieInHome>() : nullptr) {
      const ZombieSounds sounds = ZombieSounds::Load(kind.sounds);
      // Negative because the templates face left and walk towards smaller x: a kind's speed of 2
      // becomes -2.
      z->speedMove = -kind.speed;
      z->scaleSpeedMove = kind.scaleSpeed;
      z->timeHideDead = 0;
      z->controllerBreakLegs = breakLegs;
      z->soundsRage = sounds.rage;
      z->soundsPain = sounds.pain;
      z->soundsDie = sounds.death;
      z->soundsStrike = sounds.strike;
      z->soundsEat = sounds.eat;
      z->soundsSliceJoints = sounds.pain;
    }
    out.push_back({kind.character->name, prototype, kind.character});
  }
  return out;
}

ManagerZombies* AddHouseSpawner(engine::GameObject* go, const GroupTable& table,
                                const std::vector<KindTemplate>& templates, std::vector<Vector2> positions) {
  auto* m = go->AddComponent<ManagerZombies>();
  m->total = table.total;
  m->limitOnStage = table.limit;
  m->periodAdd = table.period;
  m->timeStart = table.timeStart;
  m->scaleSpeedMove = table.speedMin;
  m->scaleSpeedMoveMax = table.speedMax;
  m->positions = std::move(positions);
  // A skipped kind leaves the other weights and the spawner's total as they are, so the remaining
  // kinds fill the whole count.
  for (const KindWeight& k : table.kinds) {
    auto it = std::find_if(templates.begin(), templates.end(), [&](const KindTemplate& t) { return t.name == k.kind; });
    if (it == templates.end()) {
      engine::Log::Warning(std::string("House: no zombie kind \"") + k.kind + "\"");
      continue;
    }
    ZombieWithCharacter entry;
    entry.priority = k.weight;
    entry.zombie = it->prototype;
    entry.characters = it->character;
    m->zombies.push_back(std::move(entry));
  }
  return m;
}

}  // namespace game::content
