/*
 * Builds effect templates from numbered pictures, ties each to a physics material in a record, and
 * plays the records that match a struck material. BuildHitEffects makes the templates under one
 * parent, wraps them with Record and fills their pools; PlayHitEffects later picks records by
 * comparing material pointers. That works because HitMaterial returns the same object for the same
 * name from a static map, and GoreArt caches sprites by path in a similar way.
 */
#include "content/zombies/hit_effects.h"

#include <map>
#include <memory>

#include "animation/animator_sprite.h"
#include "content/art_sprite.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/asset_store.h"

namespace game::content {

namespace {

// Numbering starts at 0: the stem "drop_" with n = 4 loads drop_0.png to drop_3.png.
std::vector<engine::Sprite*> GoreFrames(const std::string& stem, int n) {
  std::vector<engine::Sprite*> out;
  for (int i = 0; i < n; ++i) out.push_back(GoreArt("art/gore/" + stem + std::to_string(i) + ".png"));
  return out;
}

engine::SpriteRenderer* Renderer(engine::GameObject* go, int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sortingLayerName("Effects");
  r->set_sortingOrder(order);
  return r;
}

// The name serves both as the animation's key and as the initial animation, so the two cannot
// drift apart.
void AddFlipBook(engine::GameObject* go, const char* name, const std::vector<engine::Sprite*>& frames, int speed,
                 bool loop) {
  auto* a = go->AddComponent<AnimatorSprite>();
  a->animations.push_back(MakeAnimationSprite(name, frames));
  a->initialAnimation = name;
  a->speed = speed;
  a->loop = loop;
  a->playStart = false;
}

// The material name must be one of kHitMaterials; another would give a null material, and
// PlayHitEffects returns on null before it looks at the records.
EffectHitMaterial Record(const char* material, BloodBase* templ, int max) {
  EffectHitMaterial e;
  e.material = HitMaterial(material);
  e.drops = templ;
  e.max = max;
  return e;
}

}  // namespace

engine::PhysicsMaterial2D* HitMaterial(std::string_view name) {
  // The transparent comparator lets find take the string_view without building a string.
  static std::map<std::string, engine::Ref<engine::PhysicsMaterial2D>, std::less<>> made;
  bool known = false;
  for (const char* m : kHitMaterials) known = known || name == m;
  if (!known) return nullptr;
  auto it = made.find(name);
  if (it != made.end() && it->second) return it->second.Get();
  auto material = std::make_shared<engine::PhysicsMaterial2D>(std::string(name));
  // The map keeps only a reference built from the raw pointer, so the shared pointer is handed to
  // the store before the local one goes away.
  engine::AssetStore::Keep(material);
  made[std::string(name)] = material.get();
  return material.get();
}

std::string ImpactSound(std::string_view material) { return "sfx/impact/" + std::string(material) + ".wav"; }

engine::Sprite* GoreArt(const std::string& path) {
  static std::map<std::string, engine::Ref<engine::Sprite>> made;
  // The first request for a path inserts an empty entry, and the assignment through this reference
  // fills it in place.
  engine::Ref<engine::Sprite>& ref = made[path];
  if (!ref) ref = SpriteOf(path.c_str()).get();
  return ref.Get();
}

Blood* BuildBloodDrop(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("BloodDrop", parent);
  const auto frames = GoreFrames("drop_", 4);
  Renderer(go, 0)->set_sprite(frames.front());
  AddFlipBook(go, "Drop", frames, 12, true);
  engine::GameObject* splat = engine::GameObject::Create("Splat", go->transform());
  splat->transform()->SetLocalScale({1.6f, 1.6f, 1});
  auto* blood = go->AddComponent<Blood>();
  // Order -1 puts splats behind flying drops at 0; smoke uses 1 and the blood puff 2, so the puff
  // covers them all.
  blood->renderOnFloor = Renderer(splat, -1);
  for (engine::Sprite* s : GoreFrames("splat_", 4)) blood->sprites.push_back(s);
  blood->angleHit = 110;
  blood->angleScatter = 50;
  blood->speedOnHit = 2.2f;
  blood->maxDistSpeed = 0.12f;
  // The template stays inactive so that it is not itself seen in the scene.
  go->SetActive(false);
  return blood;
}

CloudBlood* BuildBloodCloud(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("CloudBlood", parent);
  go->transform()->SetLocalScale({1.6f, 1.6f, 1});
  Renderer(go, 2);
  AddFlipBook(go, "Puff", GoreFrames("cloud_blood_", 6), 14, false);
  auto* c = go->AddComponent<CloudBlood>();
  c->direction = 150;
  c->directionRange = 25;
  c->speed = 0.3f;
  c->maxSpeed = 0.4f;
  c->gravity = {0, -0.6f};
  go->SetActive(false);
  return c;
}

CloudSmokeHit* BuildSmoke(engine::Transform* parent, const char* name, engine::Color tint) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalScale({2, 2, 1});
  Renderer(go, 1);
  AddFlipBook(go, "Smoke", GoreFrames("smoke_", 6), 8, false);
  auto* s = go->AddComponent<CloudSmokeHit>();
  s->randomRotate = true;
  s->direction = 90;
  s->directionRange = 20;
  s->speed = 0.25f;
  s->maxSpeed = 0.25f;
  s->distanceFade = 0.8f;
  s->colorStart = tint;
  // Same colour with zero alpha, so the fade changes only the transparency: grit goes from alpha 1
  // to 0 without shifting its tint.
  s->colorFade = {tint.r, tint.g, tint.b, 0};
  s->timeLive = 3;
  go->SetActive(false);
  return s;
}

// Flesh has two records, drops and a puff, so one flesh hit plays both; each other material has
// one.
std::vector<EffectHitMaterial> BuildHitEffects(engine::Transform* parent) {
  std::vector<EffectHitMaterial> out;
  out.push_back(Record("flesh", BuildBloodDrop(parent), 12));
  out.push_back(Record("flesh", BuildBloodCloud(parent), 4));
  out.push_back(Record("wood", BuildSmoke(parent, "Dust", {0.62f, 0.5f, 0.36f, 0.9f}), 4));
  out.push_back(Record("metal", BuildSmoke(parent, "Smoke", {0.55f, 0.56f, 0.6f, 0.85f}), 4));
  out.push_back(Record("concrete", BuildSmoke(parent, "Grit", {0.9f, 0.88f, 0.84f, 1}), 4));
  out.push_back(Record("glass", BuildSmoke(parent, "Shards", {0.8f, 0.9f, 0.95f, 0.7f}), 3));
  // Pools are filled after the last push_back, so a growing vector never has to move or copy
  // records with filled pools.
  for (EffectHitMaterial& e : out) e.AddObjects(parent);
  return out;
}

void PlayHitEffects(std::vector<EffectHitMaterial>& effects, const engine::PhysicsMaterial2D* material,
                    const BloodHit& hit) {
  if (!material) return;
  for (EffectHitMaterial& e : effects)
    if (e.material.Get() == material) e.OnHitBullet(hit);
}

}  // namespace game::content
