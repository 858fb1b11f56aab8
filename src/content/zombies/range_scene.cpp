/*
 * Builds two scenes in code: the shooting range and the editor for the layout of the on-screen
 * controls. BuildRange first resets what earlier scenes left in statics, then makes the camera,
 * room, character, boards and rack, and last the components that need pointers to those, such as
 * the keys, the log and the bot. The on-screen buttons are the meeting point: the rack hangs on
 * the use button, and the desktop keys hold the same buttons. The two scenes lead to each other
 * through their Layout and Back buttons, and each load builds its scene again from nothing.
 */
#include "content/zombies/range_scene.h"

#include <string>

#include "content/art_sprite.h"
#include "content/zombies/fight_gore.h"
#include "content/zombies/level_displays.h"
#include "content/zombies/level_setup.h"
#include "content/zombies/player_prefab.h"
#include "content/zombies/range_components.h"
#include "content/zombies/run_scenes.h"
#include "content/zombies/shooter_materials.h"
#include "damage/area_damage.h"
#include "platform/core/engine.h"
#include "platform/core/launch_options.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sorting.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "player/camera_game.h"
#include "player/controls_layout.h"
#include "player/weapon_cartridge.h"

namespace game::content {

namespace {

constexpr float kRangeFloorY = -2.4f;
constexpr float kRangeLeftWall = -9.0f, kRangeRightWall = 9.0f;
// Half the width the camera sees on a 16:9 screen, derived from the orthographic size set in
// BuildRange: 3.6 * 16 / 9 = 6.4. Change the two together, since the camera follower gets this
// number beside the wall positions.
constexpr float kHalfWidth = 6.4f;

// The position is local to the parent. With a null parent, as for the wall posts, it is a world
// position. The order only ranks pictures within the same sorting layer.
engine::SpriteRenderer* Picture(const char* name, engine::Transform* parent, const char* path, engine::Vector2 pivot,
                                engine::Vector2 at, const char* layer, int order) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(SpriteOf(path, pivot));
  r->set_sortingLayerName(layer);
  r->set_sortingOrder(order);
  return r;
}

// Makes an invisible static body, so the art for it has to be placed separately. The size is the
// full width and height around the center, not half extents.
void SolidBox(const char* name, engine::Vector2 center, engine::Vector2 size, const char* material) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPosition({center.x, center.y, 0});
  go->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Static);
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->set_size(size);
  box->set_sharedMaterial(ShooterMaterial(material));
}

void BuildRoom() {
  engine::GameObject* back = engine::GameObject::Create("Wallpaper");
  auto* wall = back->AddComponent<engine::SpriteRenderer>();
  // The pivot is the middle of the bottom edge, so the wallpaper rises from the floor line. The
  // boards below use the middle of the top edge and hang down from the same line.
  wall->set_sprite(TiledSpriteOf("art/world/wall.png", 16, 6, {0.5f, 0}));
  wall->set_sortingLayerName("Background");
  back->transform()->SetPosition({0, kRangeFloorY, 0});
  engine::GameObject* floorArt = engine::GameObject::Create("Boards");
  auto* boards = floorArt->AddComponent<engine::SpriteRenderer>();
  boards->set_sprite(TiledSpriteOf("art/world/floor.png", 16, 2, {0.5f, 1}));
  boards->set_sortingLayerName("Background");
  boards->set_sortingOrder(1);
  floorArt->transform()->SetPosition({0, kRangeFloorY, 0});
  // The center lies half a thickness below the floor line, so the top face is exactly on it: -2.4
  // - 0.6 = -3.0, and -3.0 + 1.2 / 2 = -2.4. The width of 18 + 4 = 22 reaches under both walls and
  // leaves no gap at the corners.
  SolidBox("Floor", {0, kRangeFloorY - 0.6f}, {kRangeRightWall - kRangeLeftWall + 4, 1.2f}, "concrete");
  // Each wall is 1 wide and shifted outward by half of that, which puts its inner face on the wall
  // constant: the left one spans -10 to -9.
  SolidBox("WallLeft", {kRangeLeftWall - 0.5f, 1}, {1, 10}, "concrete");
  SolidBox("WallRight", {kRangeRightWall + 0.5f, 1}, {1, 10}, "concrete");
  Picture("WallLeftArt", nullptr, "art/range/wall_post.png", {1, 0}, {kRangeLeftWall, kRangeFloorY}, "Default", 0);
  Picture("WallRightArt", nullptr, "art/range/wall_post.png", {0, 0}, {kRangeRightWall, kRangeFloorY}, "Default", 0)
      ->set_flipX(true);
}

// A board on a post: a head and a body, each a hit trigger of the flesh material (the boards stand
// in for bodies, so arrows stick in them) with a damage area.
engine::Transform* BuildTarget(int index, float x) {
  engine::GameObject* root = engine::GameObject::Create("Target " + std::to_string(index + 1));
  root->set_layer(kTargetLayer);
  root->transform()->SetPosition({x, kRangeFloorY, 0});
  auto* target = root->AddComponent<RangeTarget>();
  target->markSprite = SpriteOf("art/range/hit_mark.png").get();
  Picture("Post", root->transform(), "art/range/post.png", {0.5f, 0}, {0, 0}, "Characters", 1);
  // Makes one part as a picture that carries its own collider and damage area. The radius always
  // goes to the damage area, but it shapes the collider only for a circle; the box has its fixed
  // size, so a new body picture needs that size changed too.
  auto part = [&](const char* name, const char* picture, engine::Vector2 at, float radius, bool circle) {
    engine::SpriteRenderer* r = Picture(name, root->transform(), picture, {0.5f, 0.5f}, at, "Characters", 2);
    engine::GameObject* go = r->gameObject();
    go->set_layer(kTargetLayer);
    engine::Collider2D* c = nullptr;
    if (circle) {
      auto* cc = go->AddComponent<engine::CircleCollider2D>();
      cc->set_radius(radius);
      c = cc;
    } else {
      auto* bc = go->AddComponent<engine::BoxCollider2D>();
      bc->set_size({0.56f, 0.78f});
      c = bc;
    }
    c->set_isTrigger(true);
    c->set_sharedMaterial(ShooterMaterial("flesh"));
    // The collider starts switched off, so a part cannot be struck until other code enables it.
    c->set_enabled(false);
    auto* area = go->AddComponent<AreaDamage>();
    area->areaName = name;
    area->radius = radius;
    area->health = 6;
    area->reuse = true;
  };
  part("Тело", "art/range/target_body.png", {0, 1.05f}, 0.42f, false);
  part("Голова", "art/range/target_head.png", {0, 1.62f}, 0.2f, true);
  return root->transform();
}

// Lays the weapons out in table order. ids and slots grow together in the loop, so one index names
// both a weapon and its place on the board.
RangeRack* BuildRack(const WeaponTable& table) {
  engine::GameObject* go = engine::GameObject::Create("Rack");
  go->transform()->SetPosition({kRangeLeftWall + 1.6f, kRangeFloorY + 1.2f, 0});
  Picture("Board", go->transform(), "art/range/rack.png", {0.5f, 0.5f}, {0, 0}, "Default", 1);
  auto* rack = go->AddComponent<RangeRack>();
  const int n = static_cast<int>(table.weapons.size());
  for (int i = 0; i < n; ++i) {
    const WeaponSpec& w = table.weapons[static_cast<size_t>(i)];
    // Two columns, filled left to right and then downward; the integer division i / 2 gives the
    // row. Weapon 3 is in the right column of row 1, at (0.55, 1.0 - 0.45) = (0.55, 0.55).
    const engine::Vector2 at{(i % 2 == 0 ? -0.55f : 0.55f), 1.0f - static_cast<float>(i / 2) * 0.45f};
    engine::SpriteRenderer* r = Picture(("Rack " + w.id).c_str(), go->transform(),
                                        ("art/weapons/" + w.art + "/idle.png").c_str(), {0.5f, 0.5f}, at, "Default", 3);
    r->transform()->SetLocalScale({0.7f, 0.7f, 1});
    rack->ids.push_back(w.id);
    rack->slots.push_back(at);
  }
  // Order 2 puts the highlight over the board (1) and under the weapon pictures (3). It starts at
  // the first slot, which matches the rack's initial index of 0; an empty table leaves it at the
  // center.
  engine::SpriteRenderer* hl = Picture("Highlight", go->transform(), "art/range/rack_highlight.png", {0.5f, 0.5f},
                                       rack->slots.empty() ? engine::Vector2{} : rack->slots.front(), "Default", 2);
  rack->highlight = hl->transform();
  return rack;
}

void BuildRangeScene(engine::Scene&) { BuildRange(3, engine::GetLaunchOptions().autoplay); }

engine::Button* TextButton(const char* name, const char* label, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 at) {
  engine::Button* b = engine::ui::CreateButton(name, parent, label, {170, 56}, 24);
  if (auto* face = b->gameObject()->GetComponent<engine::Image>()) {
    face->sprite = SpriteOf("art/ui/button.png", {0.5f, 0.5f}, 20).get();
    face->type = engine::Image::Type::Sliced;
    face->color = engine::Color::White();
  }
  auto* rect = b->gameObject()->GetComponent<engine::RectTransform>();
  // Equal anchors pin the button to one point of its parent and keep its size fixed, and the
  // position is an offset from that point. The Layout button uses {0, 1} with {110, -130}: 110
  // right of the top left corner and 130 below it.
  rect->anchorMin = rect->anchorMax = anchor;
  rect->anchoredPosition = at;
  return b;
}

void BuildControlsEditorScene(engine::Scene&) {
  engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
  camGo->set_tag("MainCamera");
  camGo->AddComponent<engine::Camera>()->set_backgroundColor({0.16f, 0.18f, 0.2f, 1});
  engine::Canvas* canvas = engine::ui::CreateCanvas("Canvas");
  // The editor catches every press on the screen; the handles are its children.
  engine::Image* area = engine::ui::CreateImage("Editor", canvas->transform(), {1280, 720}, {1, 1, 1, 0.04f});
  area->rectTransform()->Stretch();
  auto* editor = area->gameObject()->AddComponent<EditorControlls>();
  BuildControlsEditor(area->transform(), *editor);
  engine::ui::CreateText("Hint", canvas->transform(), "Перетащите кнопки туда, где их ждут пальцы", 26,
                         engine::Color::White(), engine::TextAnchor::MiddleCenter, {900, 40})
      ->rectTransform()
      ->anchoredPosition = {0, 120};
  // The four buttons are 170 wide and stand 180 apart, which leaves gaps of 10. They are children
  // of the canvas and not of the editor area, so they are not among its handles.
  editor->reset = TextButton("Reset", "Сбросить", canvas->transform(), {0.5f, 0.5f}, {-270, 0});
  editor->resize = TextButton("Size", "Размер", canvas->transform(), {0.5f, 0.5f}, {-90, 0});
  editor->save = TextButton("Save", "Сохранить", canvas->transform(), {0.5f, 0.5f}, {90, 0});
  TextButton("Back", "Назад", canvas->transform(), {0.5f, 0.5f}, {270, 0})->onClick.AddListener([] {
    engine::SceneManager::LoadScene(kRangeScene);
  });
  LocalizeLevelTexts();
}

}  // namespace

void BuildRange(int targets, bool bot) {
  engine::SortingLayers::Set({"Background", "Default", "Characters", "Effects"});
  engine::LayerMask::SetLayerName(kTargetLayer, "Target");
  engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
  // Statics outlive a scene, and this one is loaded again on the way back from the layout editor.
  // Without these resets the new range would start with the counts of the last visit.
  WeaponCartridge::ResetStatics();
  RangeTarget::hitsTaken = 0;
  InstallFightGore();

  engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
  camGo->set_tag("MainCamera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->set_orthographicSize(3.6f);
  cam->set_backgroundColor({0.12f, 0.11f, 0.13f, 1});
  // The view is centered 3.0 above the floor line, at y = 0.6. With a half height of 3.6 it shows
  // -3.0 to 4.2, so a strip of 0.6 under the floor line stays visible.
  camGo->transform()->SetPosition({0, kRangeFloorY + 3.0f, -10});
  auto* follow = camGo->AddComponent<CameraGame>();
  follow->width = kHalfWidth;
  follow->leftWall = kRangeLeftWall;
  follow->rightWall = kRangeRightWall;
  follow->slide = -3.0f;

  BuildRoom();
  // The build context only points at this local table, so the context must not be used after
  // BuildRange returns. The table needs at least one weapon, because its first one becomes the
  // main weapon.
  const WeaponTable table = LoadWeaponTable();
  WeaponBuildContext context;
  context.table = &table;
  context.floorY = kRangeFloorY;
  ShooterPlayerSettings settings;
  settings.x = -5.5f;
  settings.floorY = kRangeFloorY;
  // The limits given to the character are narrower than the room: -9 + 0.5 = -8.5 on the left and
  // 9 - 2.5 = 6.5 on the right. The start at -5.5 has to stay between them.
  settings.leftWall = kRangeLeftWall + 0.5f;
  settings.rightWall = kRangeRightWall - 2.5f;
  settings.mainWeapon = table.weapons.front().id;
  settings.keepAllWeapons = true;
  ShooterPlayer shooter = BuildShooterPlayer(settings, context);
  // The range never ends by itself: its pause menu is the way back to the menu.
  AddLevelPause(shooter, RunMainMenuScene());

  std::vector<engine::Ref<engine::Transform>> boards;
  const float span = kRangeRightWall - 1.2f;
  for (int i = 0; i < targets; ++i) {
    // Spreads the boards evenly from x = 0 to 7.8; three of them stand at 0, 3.9 and 7.8. A single
    // board is a case of its own because the formula would divide by zero.
    const float x = targets == 1 ? 3.0f : span * static_cast<float>(i) / static_cast<float>(targets - 1);
    boards.emplace_back(BuildTarget(i, x));
  }
  RangeRack* rack = BuildRack(table);
  // The kick knocks down a standing board within reach in front of the character.
  if (PlayerMove* mover = shooter.mover.Get())
    mover->strikeResolver = [](engine::Transform& character, int hits, const std::function<void()>& onHit) {
      // Kicks at most `hits` boards and calls onHit once for each. Boards are taken in the order
      // the search returns them, not by distance. Reach is measured only to the right, from 0 to
      // 1.3, so a board at 3.9 can be kicked from x = 2.6 up to 3.9. The result is true only when
      // the full number landed.
      int landed = 0;
      const float x = character.position().x;
      for (RangeTarget* t : engine::FindObjectsOfType<RangeTarget>()) {
        const float dx = t->transform()->position().x - x;
        if (t->isDead || dx < 0 || dx > 1.3f || landed >= hits) continue;
        t->Kicked();
        onHit();
        ++landed;
      }
      return landed >= hits;
    };
  if (engine::Button* use = shooter.controls.use.Get()) use->onClick.AddListener(rack, &RangeRack::Use);
  // The button needs the character's own canvas as its parent, so it is left out when the player
  // or the canvas is absent.
  if (engine::GameObject* ui = shooter.player.Get() ? shooter.player->canvas.Get() : nullptr)
    TextButton("Layout", "Раскладка", ui->transform(), {0, 1}, {110, -130})->onClick.AddListener([] {
      engine::SceneManager::LoadScene(kControlsEditorScene);
    });

  engine::GameObject* control = engine::GameObject::Create("Controls");
  auto* keys = control->AddComponent<DesktopControls>();
  keys->left = shooter.controls.left;
  keys->right = shooter.controls.right;
  keys->kick = shooter.controls.kick;
  keys->mainWeapon = shooter.controls.mainWeapon;
  keys->addonWeapon = shooter.controls.addonWeapon;
  keys->use = shooter.controls.use;
  keys->reload = shooter.controls.reload;
  control->AddComponent<RangeLog>();
  LocalizeLevelTexts();
  if (bot) {
    auto* b = control->AddComponent<RangeBot>();
    // Both lists are filled from the table in the order BuildRack uses, so the bot's index, the
    // rack's index and the table's index all mean the same weapon.
    for (const WeaponSpec& w : table.weapons) {
      b->ids.push_back(w.id);
      b->automatic.push_back(w.automat);
    }
    b->targets = boards;
  }
}

void RegisterRangeScene() {
  engine::SceneManager::Register(kRangeScene, BuildRangeScene);
  engine::SceneManager::Register(kControlsEditorScene, BuildControlsEditorScene);
}

}  // namespace game::content
