/*
 * Assembles the scene in code, one builder function for each area. BuildSandbox first sets the
 * sorting layers and the collision rule the builders rely on, then runs them in turn. Two results
 * are carried onward: the floor's collider and the first ragdoll both go to the spawner, which is
 * therefore made last. AddSprite is the shared step for world pictures, while the interface is
 * laid out by a small local helper that pins widgets to their parent.
 */
#include <memory>
#include <string>
#include <vector>

#include "animation/animator_sprite.h"
#include "content/art_sprite.h"
#include "content/demos/sandbox.h"
#include "content/demos/sandbox_components.h"
#include "content/demos/sandbox_damage.h"
#include "content/demos/sandbox_zombie.h"
#include "platform/anim/animator.h"
#include "platform/anim/controller_cache.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sorting.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_io.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

namespace game::content {
namespace {

using engine::Vector2;

// The view is 7.2 units tall, so 720 output pixels show the art at its 100 pixels per unit.
constexpr float kViewHalfHeight = 3.6f;
// This is 3.6 * 16 / 9. The camera is given only the half height, so the width holds for a 16:9
// output.
constexpr float kViewHalfWidth = 6.4f;

// Position and scale are local to the parent. The sprite may be null when the caller sets it
// afterwards, as the muzzle flash does. The layer should be one of the names BuildSandbox passes
// to SortingLayers::Set.
engine::SpriteRenderer* AddSprite(const char* name, engine::Transform* parent, const std::shared_ptr<engine::Sprite>& s,
                                  Vector2 at, const char* layer, int order, float scale = 1.0f) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  go->transform()->SetLocalScale({scale, scale, 1});
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(s);
  r->set_sortingLayerName(layer);
  r->set_sortingOrder(order);
  return r;
}

void BuildCamera() {
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  go->set_tag("MainCamera");
  auto* cam = go->AddComponent<engine::Camera>();
  cam->set_orthographicSize(kViewHalfHeight);
  cam->set_backgroundColor({0.12f, 0.11f, 0.13f, 1});
}

// Wallpaper behind everything, and the floor: one picture each to look at, one static box to stand on.
engine::Collider2D* BuildRoom() {
  engine::Transform* wall = engine::GameObject::Create("Wall")->transform();
  // The pivot at the bottom centre makes the picture stand on the floor line whatever its height;
  // the door does the same.
  AddSprite("Wallpaper", wall, TiledSpriteOf("art/world/wall.png", 10, 5, {0.5f, 0}), {0, kSandboxFloorTop},
            "Background", 0);
  AddSprite("Door", wall, SpriteOf("art/world/door.png", {0.5f, 0}), {4.9f, kSandboxFloorTop}, "Background", 2);

  engine::GameObject* floor = engine::GameObject::Create("Floor");
  // The box is centred on its object, so the object sits half a depth below the walkable top: -2.4
  // - 0.6 = -3.0. The slab then reaches down to -3.6, the lower edge of the view.
  floor->transform()->SetPosition({0, kSandboxFloorTop - kSandboxFloorDepth / 2, 0});
  floor->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Static);
  auto* box = floor->AddComponent<engine::BoxCollider2D>();
  // The width is 14.8 units, one unit past each side of the 12.8-unit view, so the ground
  // continues beyond the picture's edge.
  box->set_size({2 * kViewHalfWidth + 2, kSandboxFloorDepth});
  // The boards hang from their top edge, and the local offset of 0.6 brings that edge back to the
  // collider's top at -2.4.
  AddSprite("Boards", floor->transform(), TiledSpriteOf("art/world/floor.png", 10, 2, {0.5f, 1}),
            {0, kSandboxFloorDepth / 2}, "Background", 1);
  return box;
}

// The texture is the scene's own copy, so the stamps never reach the shared generated one.
void BuildDamageBoard() {
  auto source = engine::LoadTexture("art/zombie/skin3/torso.png");
  if (!source) return;
  std::shared_ptr<engine::Texture2D> own = source->Clone("SandboxDamagedTorso");
  auto sprite = engine::Sprite::FromTexture(own, 100.0f);
  engine::SpriteRenderer* r = AddSprite("DamagedTorso", nullptr, sprite, {-4.7f, 0.6f}, "Characters", 0, 2.0f);
  auto* stamper = r->gameObject()->AddComponent<SandboxDamageStamper>();
  stamper->target = own.get();
  // Stamp checks the chosen mask and the decal before using them, so a missing picture costs only
  // its own effect.
  for (int i = 0; i < 3; ++i)
    stamper->masks[i] = engine::LoadTexture("art/fx/hole_mask_" + std::to_string(i) + ".png").get();
  stamper->decal = engine::LoadTexture("art/fx/blood_decal_2.png").get();
}

// A pistol on show with its muzzle flash looping in front of the muzzle.
void BuildPistol() {
  engine::SpriteRenderer* pistol =
      AddSprite("Pistol", nullptr, SpriteOf("art/weapons/pistol.png"), {-4.9f, -1.0f}, "Characters", 0);
  // The muzzle sits 37 pixels right of and 11 above the picture's centre; the flash starts at its
  // own left edge.
  std::vector<engine::Sprite*> frames;
  for (int i = 0; i < 4; ++i)
    frames.push_back(SpriteOf(("art/fx/muzzle_flash_" + std::to_string(i) + ".png").c_str(), {0, 0.5f}).get());
  // As a child of the pistol the flash keeps its place at the muzzle if the pistol is moved or
  // turned.
  engine::SpriteRenderer* flash = AddSprite("MuzzleFlash", pistol->transform(), nullptr, {0.38f, 0.11f}, "Effects", 0);
  flash->set_sprite(frames.front());
  auto* flipBook = flash->gameObject()->AddComponent<game::AnimatorSprite>();
  flipBook->animations.push_back(game::MakeAnimationSprite("Flash", frames));
  flipBook->speed = 15;
  flipBook->loop = true;
  // The name must match the one given to MakeAnimationSprite above.
  flipBook->SwitchAnimation("Flash");
  flipBook->Play();
}

void BuildSwingingZombie() {
  // The part table has the pelvis at its origin, so the root goes at pelvis height above the
  // floor. Unlike the ragdoll, this figure has no bodies or colliders, and each part is nested
  // under its parent at the joint. Turning an upper arm therefore carries the forearm and hand
  // along.
  engine::GameObject* zombie = BuildPosedZombie("skin2", {3.0f, kSandboxFloorTop + kPelvisHeight});
  auto* animator = zombie->AddComponent<engine::Animator>();
  animator->SetController(engine::ControllerCache::Load("sandbox/zombie_arm.json"));
  zombie->AddComponent<SandboxSwingLog>();
}

void BuildInterface() {
  engine::Canvas* canvas = engine::ui::CreateCanvas("Canvas");
  engine::Transform* root = canvas->transform();
  // Equal minimum and maximum anchors pin the widget to a single point of its parent. Each call
  // here passes the same point as anchor and pivot, so the offset is the gap from that corner or
  // edge: the panel's (16, -16) leaves 16 units at the left and top. The widget must have a
  // RectTransform.
  auto place = [](engine::Component* widget, Vector2 anchor, Vector2 pivot, Vector2 at) {
    auto* rect = widget->gameObject()->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = at;
  };

  engine::Image* panel = engine::ui::CreateImage("Panel", root, {250, 120}, engine::Color::White(),
                                                 SpriteOf("art/ui/panel.png", {0.5f, 0.5f}, 24).get());
  panel->type = engine::Image::Type::Sliced;
  place(panel, {0, 1}, {0, 1}, {16, -16});
  engine::Image* heart = engine::ui::CreateImage("Heart", panel->transform(), {44, 44}, engine::Color::White(),
                                                 SpriteOf("art/ui/heart.png").get());
  place(heart, {0, 1}, {0, 1}, {18, -12});
  engine::Text* lives = engine::ui::CreateText("Lives", panel->transform(), "× 3", 28, engine::Color::White(),
                                               engine::TextAnchor::MiddleLeft, {150, 44});
  place(lives, {0, 1}, {0, 1}, {72, -12});
  engine::Image* coin = engine::ui::CreateImage("Coin", panel->transform(), {44, 44}, engine::Color::White(),
                                                SpriteOf("art/ui/coin.png").get());
  // The rows fit the 120-unit panel: the heart covers 12 to 56 from the top and the coin 64 to
  // 108. Both texts start at 72, ten units right of the 44-unit icons.
  place(coin, {0, 1}, {0, 1}, {18, -64});
  engine::Text* coins = engine::ui::CreateText("Coins", panel->transform(), "金币:0", 28, {1.0f, 0.86f, 0.35f, 1},
                                               engine::TextAnchor::MiddleLeft, {150, 44});
  place(coins, {0, 1}, {0, 1}, {72, -64});

  engine::Button* button = engine::ui::CreateButton("CoinButton", root, "加金币", {200, 64}, 28);
  if (auto* face = button->gameObject()->GetComponent<engine::Image>()) {
    face->sprite = SpriteOf("art/ui/button.png", {0.5f, 0.5f}, 20).get();
    face->type = engine::Image::Type::Sliced;
    face->color = engine::Color::White();
  }
  // The FPS text above covers 16 to 52 from the top, so starting at 64 leaves a gap of 12.
  place(button, {1, 1}, {1, 1}, {-16, -64});
  auto* counter = button->gameObject()->AddComponent<SandboxCoinCounter>();
  counter->label = coins;
  // The click is bound by name, so this string has to stay the same as the one in
  // SandboxCoinCounter::DeclareMethods.
  button->onClick.AddPersistent(counter, "AddCoin");

  engine::Text* fps = engine::ui::CreateText("Fps", root, "FPS: --", 22, {0.8f, 1, 0.8f, 1},
                                             engine::TextAnchor::MiddleRight, {200, 36});
  place(fps, {1, 1}, {1, 1}, {-16, -16});
  // The component writes into the text on its own object; the dashes stay until the first half
  // second has been measured.
  fps->gameObject()->AddComponent<SandboxFpsText>()->label = fps;

  engine::Text* line = engine::ui::CreateText("Title", root, "Песочница: физика, анимация, рисование и интерфейс", 26,
                                              engine::Color::White(), engine::TextAnchor::MiddleCenter, {760, 40});
  place(line, {0.5f, 1}, {0.5f, 1}, {0, -18});
  engine::Text* hint = engine::ui::CreateText("Hint", root, "Нажмите на пол, чтобы уронить ещё одного зомби", 22,
                                              {0.9f, 0.9f, 0.8f, 1}, engine::TextAnchor::MiddleCenter, {760, 36});
  place(hint, {0.5f, 0}, {0.5f, 0}, {0, 14});
}

void BuildSandbox(engine::Scene&) {
  // The names run from back to front, which puts the muzzle flash in Effects over the pistol in
  // Characters.
  engine::SortingLayers::Set({"Background", "Default", "Characters", "Effects"});
  engine::LayerMask::SetLayerName(kZombieLayer, "Zombie");
  // A ragdoll's colliders overlap even when it stands, as the upper arms lie inside the torso's
  // box. Without this rule they would push each other apart. It also lets separate ragdolls fall
  // through one another, while the floor, on another layer, still stops them.
  engine::Physics2D::IgnoreLayerCollision(kZombieLayer, kZombieLayer);

  BuildCamera();
  engine::Collider2D* floor = BuildRoom();
  // The pelvis starts 3 units above the floor top, and the 12-degree tilt makes the figure land
  // off balance.
  engine::GameObject* ragdoll = BuildZombieRagdoll("skin1", {-1.2f, 0.6f}, 12.0f);
  BuildSwingingZombie();
  BuildDamageBoard();
  BuildPistol();
  BuildInterface();

  auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<SandboxSpawner>();
  // The spawner copies this live ragdoll, not a hidden template, so it has to stay in the scene
  // for taps to work.
  spawner->original = ragdoll;
  spawner->floor = floor;
}

}  // namespace

void RegisterSandboxScene() { engine::SceneManager::Register(kSandboxScene, BuildSandbox); }

}  // namespace game::content
