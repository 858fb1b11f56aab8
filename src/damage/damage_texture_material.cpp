/*
 * Prepares a damaged copy of a material's texture when an area starts and shows it when that area
 * activates. Both steps find the copy by the same group and id, and the id is built from the
 * area's position, so neither may change in between. Awake must come first, because it completes
 * the group name. `texture` holds the last copy swapped in, and searchSource_ records that an
 * activation has happened.
 */
#include "damage/damage_texture_material.h"

#include <charconv>

#include "damage/area_damage.h"
#include "damage/area_reactions.h"
#include "damage/sprite_with_damage.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace game {

namespace {

// The shortest text that reads back as the same float ("0.25", "-1.3", "2").
std::string ShortestNumber(float v) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

}  // namespace

void DamageTextureMaterial::Awake() {
  // The property name becomes part of the group, so components that share a group but draw into
  // different properties keep separate copies. A second Awake would append it again.
  group += propShader;
  const bool ready = texture && decal && material.Get() && !propShader.empty();
  set_enabled(enabled() && DamageOfSprite::enabledComponents && ready);
}

std::string DamageTextureMaterial::IdDamage(const AreaDamage& area) const {
  return nameDamage + ":" + ShortestNumber(area.position.x) + ";" + ShortestNumber(area.position.y);
}

engine::Color DamageTextureMaterial::OverlayDecal(engine::Color tex, engine::Color decal) {
  return SpriteWithDamage::OverlayBlood(tex, decal);
}

// The decal's alpha is ignored and the texture keeps its own: red 0.8 under decal red 0.5 gives
// 0.4.
engine::Color DamageTextureMaterial::MultiplyColor(engine::Color tex, engine::Color decal) {
  return {tex.r * decal.r, tex.g * decal.g, tex.b * decal.b, tex.a};
}

void DamageTextureMaterial::AddDecal(engine::Texture2D& target, engine::Vector2 position) const {
  const float rotate = 15.0f * static_cast<float>(engine::Random::RangeInt(0, 10));
  if (decal) {
    if (overlay == Action::Default)
      SpriteWithDamage::AddDecal(target, *decal, &OverlayDecal, position.x, position.y, rotate);
    else if (overlay == Action::Multiply)
      SpriteWithDamage::AddDecal(target, *decal, &MultiplyColor, position.x, position.y, rotate);
  }
  target.Apply();
}

void DamageTextureMaterial::OnStartArea(AreaDamage* area) {
  engine::Material* shared = material.Get();
  if (!area || !shared || !texture) return;
  for (size_t i = 0; i < renders.size() && enabled() && DamageOfSprite::enabledComponents; ++i) {
    engine::SpriteRenderer* r = renders[i].Get();
    if (!r) {
      engine::Log::Error("DamageTextureMaterial: " + objectName() + " has no renderer at " + std::to_string(i));
      continue;
    }
    const engine::Material* own = r->sharedMaterial();
    // A renderer whose material already uses the same shader program keeps that material and its
    // settings.
    if (!own || own->program().name() != shared->program().name()) r->set_sharedMaterial(shared);
    engine::Material* m = r->material();
    m->SetColor("_Color", r->color());
    m->SetTexture(propShader, texture);
    const engine::Vector2 world = area->transform()->TransformPoint(area->position);
    const engine::Vector2 local = r->transform()->InverseTransformPoint(world);
    engine::Vector2 pixels = local;
    // Local units become texture pixels: x 0.5 at 100 pixels per unit with pivot 32 gives 82.
    // Without a sprite the local point is passed unscaled.
    if (const engine::Sprite* s = r->sprite())
      pixels = {local.x * s->pixelsPerUnit() + s->pivot().x, local.y * s->pixelsPerUnit() + s->pivot().y};
    engine::Texture2D* from = texture.get();
    // After an activation `texture` may itself be a damaged copy, so the source registered for it
    // is preferred as the base.
    if (searchSource_)
      if (engine::Texture2D* source = SpriteWithDamage::GetSourceTexture(from)) from = source;
    SpriteWithDamage::Create(
        from, group, IdDamage(*area), [this](engine::Texture2D& t, engine::Vector2 p) { AddDecal(t, p); }, pixels);
  }
}

void DamageTextureMaterial::Activation(AreaDamage* area) {
  searchSource_ = true;
  const std::string id = area ? IdDamage(*area) : nameDamage;
  for (const auto& ref : renders) {
    if (!enabled()) break;
    engine::SpriteRenderer* r = ref.Get();
    if (!r) continue;
    engine::Material* m = r->material();
    engine::Texture2D* shown = m->GetTexture(propShader);
    engine::Texture2D* next = SpriteWithDamage::GetTexture(shown, id, group);
    if (!next) {
      engine::Log::Error("SpriteWithDamage.GetTexture: NULL \n" + r->objectName() + ":" + id);
      continue;
    }
    // The renderer already shows this damage, so there is nothing to swap.
    if (next == shown) continue;
    if (std::shared_ptr<engine::Texture2D> copy = SpriteWithDamage::SharedTexture(next)) {
      texture = copy;
      m->SetTexture(propShader, copy);
    }
  }
  // Listeners are told even when no renderer changed or the component is disabled.
  InvokeActivationListener();
}

}  // namespace game
