/*
 * Records hits on a sprite as numbered vector properties of its material. AddHole moves the
 * counter on, UpdateCurrentHole turns a world position into sprite pixels, and
 * UpdateCurrentHolePixel switches the material if needed and writes the slot. The counter lives in
 * the material itself, so each renderer carries its own state, while the result of the last
 * material test is shared by all callers.
 */
#include "damage/sprite_holes.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {
std::string Slot(int n) { return "PositionHole" + std::to_string(n); }
}  // namespace

bool SpriteHoles::TestMaterial(const engine::Material* material) {
  if (!material) return false;
  const std::string& name = material->program().name();
  // Only the last tested name is remembered, so alternating between two programs tests each time.
  // An empty name is tested afresh. Repeated refusals of one name return here, before the warning.
  if (!testedNameShader.empty() && name == testedNameShader) {
    isSupported = testedResult_;
    return testedResult_;
  }
  const bool ok = material->HasProperty("PositionHole1") && material->HasProperty("CurrentHole");
  if (!ok) engine::Log::Warning("[SpriteHoles] " + name + ".isSupported: false");
  testedNameShader = name;
  testedResult_ = ok;
  isSupported = ok;
  return ok;
}

engine::Texture2D* SpriteHoles::GetTextureHole(const engine::Material* material) {
  return material ? material->GetTexture("_HoleTex") : nullptr;
}

engine::Texture2D* SpriteHoles::GetTextureBlood(const engine::Material* material) {
  return material ? material->GetTexture("_BloodTex") : nullptr;
}

bool SpriteHoles::AddHole(engine::SpriteRenderer* render, engine::Vector2 globalPosition, engine::Material* material) {
  if (!render) return false;
  engine::Material* current = render->sharedMaterial();
  // Only a material that already counts holes is moved on: the second hit raises the counter from
  // 1 to 2 and fills PositionHole2. For the first hit the counter is set to 1 during the material
  // switch.
  if (current && current->HasProperty("CurrentHole"))
    render->material()->SetInt("CurrentHole", current->GetInt("CurrentHole") + 1);
  return UpdateCurrentHole(render, globalPosition, material);
}

bool SpriteHoles::UpdateCurrentHole(engine::SpriteRenderer* render, engine::Vector2 globalPosition,
                                    engine::Material* material) {
  if (!render || !render->sprite()) return false;
  const engine::Sprite& s = *render->sprite();
  engine::Vector2 local = render->transform()->InverseTransformPoint(globalPosition);
  // Flipping is a renderer setting that the transform knows nothing of, so the hit is mirrored
  // here to land on the right texels.
  if (render->flipX()) local.x = -local.x;
  if (render->flipY()) local.y = -local.y;
  const float ppu = s.pixelsPerUnit();
  return UpdateCurrentHolePixel(render, {local.x * ppu + s.pivot().x, local.y * ppu + s.pivot().y}, material);
}

bool SpriteHoles::UpdateCurrentHolePixel(engine::SpriteRenderer* render, engine::Vector2 positionPixels,
                                         engine::Material* materialSource) {
  if (!render || !render->sprite() || !render->sprite()->texture()) return false;
  if (!std::isfinite(positionPixels.x) || !std::isfinite(positionPixels.y)) return false;
  // Tenths of a pixel: a draw of 25 shifts the hole by 2.5 pixels.
  const int a = engine::Random::RangeInt(-30, 40), b = engine::Random::RangeInt(-30, 40);
  const int e = engine::Random::RangeInt(0, 36);
  const engine::Texture2D& tex = *render->sprite()->texture();
  const int W = tex.width(), H = tex.height();
  engine::Material* shown = render->sharedMaterial();
  // Materials are compared by program name, so a renderer already on the holes program keeps its
  // instance and filled slots.
  if (materialSource && (!shown || shown->program().name() != materialSource->program().name()) &&
      TestMaterial(materialSource)) {
    render->set_sharedMaterial(materialSource);
    engine::Material* own = render->material();  // the renderer's own instance of the holes material
    own->SetInt("CurrentHole", 1);
    own->SetInt("_WidthMainTex", W);
    own->SetInt("_HeightMainTex", H);
  }
  engine::Material* m = render->sharedMaterial();
  if (!m) return false;
  int n = m->GetInt("CurrentHole");
  // A number past the last slot has no such property. The test runs on the shared material, before
  // an own instance is requested.
  if (!m->HasProperty(Slot(n))) return false;
  m = render->material();
  // Cut down to three decimals: pixel 50 with a shift of 2.5 in a width of 128 gives 0.41015,
  // stored as 0.410.
  const float u = std::floor((positionPixels.x + a / 10.0f) / W * 1000.0f) / 1000.0f;
  const float v = std::floor((positionPixels.y + b / 10.0f) / H * 1000.0f) / 1000.0f;
  // A hit that rounds to the same place as the previous one reuses that slot and steps the counter
  // back, so only the turn changes and no slot is spent.
  if (n > 1) {
    const engine::Vector4 prev = m->GetVector(Slot(n - 1));
    if (prev.x == u && prev.y == v) {
      --n;
      m->SetInt("CurrentHole", n);
    }
  }
  m->SetVector(Slot(n), {u, v, 10.0f * e, 1});
  return true;
}

int SpriteHoles::GetCurrentHole(engine::SpriteRenderer* render) {
  return render ? GetCurrentHole(render->sharedMaterial()) : 0;
}

int SpriteHoles::GetCurrentHole(const engine::Material* material) {
  return material && material->HasProperty("CurrentHole") ? material->GetInt("CurrentHole") : 0;
}

}  // namespace game
