/*
 * Builds the cartridge for weapons that launch a flying object. BuildProjectileCartridge copies
 * the firing values of the table entry, then chooses a template builder by kind. Each builder
 * makes a template object with a picture and a projectile component, and Tune gives it the flight
 * values the kinds have in common. The cartridge keeps the template as its originalArrow.
 */
#include "content/zombies/projectile_prefab.h"

#include <string>
#include <vector>

#include "animation/animator_sprite.h"
#include "content/art_sprite.h"
#include "content/zombies/shooter_materials.h"
#include "platform/core/engine.h"
#include "player/weapon_projectiles.h"

namespace game::content {

namespace {

// The renderer is returned so that a caller can change the defaults, as the explosion does with
// its drawing order.
engine::SpriteRenderer* Renderer(engine::GameObject* go, const char* picture, engine::Vector2 pivot) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(SpriteOf(picture, pivot));
  r->set_sortingLayerName("Effects");
  r->set_sortingOrder(10);
  return r;
}

// Files are numbered from 0: a stem of "art/fx/fire_blob_" with n = 2 asks for fire_blob_0.png and
// fire_blob_1.png. A picture that does not load is left out, so the list can be shorter than n but
// holds no null. The entries are plain pointers and do not own the sprites.
std::vector<engine::Sprite*> Frames(const std::string& stem, int n, engine::Vector2 pivot = {0.5f, 0.5f}) {
  std::vector<engine::Sprite*> out;
  for (int i = 0; i < n; ++i)
    if (auto s = SpriteOf((stem + std::to_string(i) + ".png").c_str(), pivot)) out.push_back(s.get());
  return out;
}

// Works on any projectile type that has these three fields, so a value common to all kinds needs
// adding only here.
template <class T>
void Tune(T& p, const CartridgeSpec& desc) {
  p.speed = desc.speed;
  p.timerLive = desc.timerLive;
  p.scaleGravity = desc.scaleGravity;
}

WeaponBaseArrow* ArrowTemplate(const CartridgeSpec& desc) {
  engine::GameObject* go = engine::GameObject::CreateTemplate("Arrow");
  Renderer(go, "art/weapons/arrow.png", {0.9f, 0.5f});
  auto* arrow = go->AddComponent<WeaponArrow>();
  Tune(*arrow, desc);
  arrow->materialBody = ShooterMaterial("flesh");
  // The tip lies 0.06 ahead of the pivot along the arrow's own x axis, so the picture has to point
  // to the right.
  arrow->pointTip = {0.06f, 0};  // the pivot sits just behind the head
  arrow->soundHit = engine::AudioClip::Load("sfx/weapons/arrow_hit.wav").get();
  return arrow;
}

WeaponBaseArrow* FireTemplate(const CartridgeSpec& desc) {
  engine::GameObject* go = engine::GameObject::CreateTemplate("Fire");
  Renderer(go, "art/fx/fire_blob_0.png", {0.5f, 0.3f});
  auto* book = go->AddComponent<AnimatorSprite>();
  // Flying loops over the first two frames and burning over all four. Both use the same low pivot
  // as the still picture, so the blob does not jump when the frame or the animation changes.
  book->animations.push_back(MakeAnimationSprite("Fly", Frames("art/fx/fire_blob_", 2, {0.5f, 0.3f})));
  book->animations.push_back(MakeAnimationSprite("Burn", Frames("art/fx/fire_blob_", 4, {0.5f, 0.3f})));
  book->initialAnimation = "Fly";
  book->loop = true;
  auto* fire = go->AddComponent<WeaponFireRocket>();
  Tune(*fire, desc);
  // The damage is taken from the entry's burn value, not from a direct hit value.
  fire->damage = desc.burnDamage;
  fire->floorWall = ShooterMaterial("concrete");
  fire->eventArea = "fire";  // the damage areas that burn
  return fire;
}

// Two templates are made: the explosion first, because the rocket keeps a reference to its flip
// book.
WeaponBaseArrow* RocketTemplate(const CartridgeSpec& desc) {
  engine::GameObject* boom = engine::GameObject::CreateTemplate("Explosion");
  auto* br = Renderer(boom, "art/fx/explosion_0.png", {0.5f, 0.5f});
  // Order 30 draws the blast over the other effects, which use 10.
  br->set_sortingOrder(30);
  boom->transform()->SetLocalScale({1.6f, 1.6f, 1});
  auto* flipBook = boom->AddComponent<AnimatorSprite>();
  flipBook->animations.push_back(MakeAnimationSprite("Boom", Frames("art/fx/explosion_", 6)));
  flipBook->initialAnimation = "Boom";
  flipBook->speed = 20;
  // Unlike the fire, the blast plays through once.
  flipBook->loop = false;

  engine::GameObject* go = engine::GameObject::CreateTemplate("Rocket");
  Renderer(go, "art/weapons/rocket_projectile.png", {0.8f, 0.5f});
  auto* rocket = go->AddComponent<WeaponRocket>();
  Tune(*rocket, desc);
  rocket->objectExplode = flipBook;
  rocket->soundHit = engine::AudioClip::Load("sfx/weapons/explosion.wav").get();
  return rocket;
}

}  // namespace

std::shared_ptr<WeaponCartridge> BuildProjectileCartridge(const CartridgeSpec& desc, float /*floorY*/) {
  auto cartridge = std::make_shared<WeaponCartridgeArrows>();
  cartridge->numArrows = desc.numArrows;
  // A rocket flies straight; its scatter is the fan of the blast (the trace's own).
  cartridge->angleScatter = desc.kind == CartridgeKind::Rocket ? 0 : desc.angleScatter;
  cartridge->evenlySpread = desc.evenlySpread;
  cartridge->timeTriggers = desc.timeTriggers;
  cartridge->distHitArrow = desc.distHitArrow;
  switch (desc.kind) {
    case CartridgeKind::Arrow:
      cartridge->originalArrow = ArrowTemplate(desc);
      break;
    case CartridgeKind::Fire:
      cartridge->originalArrow = FireTemplate(desc);
      break;
    // Any kind other than Arrow or Fire ends up here, so a new projectile kind needs its own case
    // or it will fly as a rocket.
    default:
      cartridge->originalArrow = RocketTemplate(desc);
      break;
  }
  return cartridge;
}

}  // namespace game::content
