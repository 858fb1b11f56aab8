/*
 * Turns bullet hits and blows on zombies into marks: holes in sprites and effects at the point
 * struck. InstallFightGore builds one FightGore object, publishes it in onStage and hooks up two
 * routes: the DamageGore seam for holes, blows and loose limbs, and the cartridge callback for
 * delivered bullets. Both routes look the object up through onStage on each call, so after it is
 * destroyed they do nothing instead of touching a dead scene.
 */
#include "content/zombies/fight_gore.h"

#include <string>

#include "content/zombies/hit_effects.h"
#include "damage/damage_gore.h"
#include "damage/sprite_holes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/holes_program.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_io.h"
#include "player/hit_bullet.h"
#include "player/weapon_cartridge.h"
#include "zombies/entity.h"
#include "zombies/weapon_cartridge_entity.h"

namespace game::content {

namespace {

// The zombies' gore seam, answered by the scene's FightGore while it lives.
class FightGoreSeam : public IDamageGore {
 public:
  void PunchHole(engine::SpriteRenderer& sprite, engine::Vector2 worldPoint) override {
    FightGore* gore = FightGore::onStage.Get();
    if (gore && gore->holes) SpriteHoles::AddHole(&sprite, worldPoint, gore->holes.get());
  }
  void CutLoose(engine::SpriteRenderer& sprite, engine::Vector2 worldPoint) override {
    FightGore* gore = FightGore::onStage.Get();
    if (!gore) return;
    // No bullet stands behind this hit, so normal and idShot keep BloodHit's defaults; only the
    // point, collider and entity are filled in.
    BloodHit hit;
    hit.point = worldPoint;
    hit.collider = sprite.transform();
    if (const Entity* e = sprite.GetComponentInParent<Entity>(true)) hit.entity = e->transform();
    gore->PlayHit(hit, HitMaterial("flesh"));
  }
  // Zero means there is no hole texture to measure: no gore on stage, no holes material, or no
  // texture in it.
  int HoleWidthPixels() const override {
    const FightGore* gore = FightGore::onStage.Get();
    const engine::Texture2D* hole = gore && gore->holes ? SpriteHoles::GetTextureHole(gore->holes.get()) : nullptr;
    return hole ? hole->width() : 0;
  }
  void Struck(engine::Transform& body, engine::Vector2 worldPoint) override {
    FightGore* gore = FightGore::onStage.Get();
    if (!gore) return;
    BloodHit hit;
    hit.point = worldPoint;
    hit.collider = &body;
    if (const Entity* e = body.GetComponentInParent<Entity>(true)) hit.entity = e->transform();
    gore->PlayHit(hit, HitMaterial("flesh"));
  }
};

void DeliverFightGoreHit(const HitBullet& hit) {
  FightGore* gore = FightGore::onStage.Get();
  const engine::PhysicsMaterial2D* m = hit.material();
  // The struck material's name picks the effects, so a collider without a physics material gets
  // none.
  if (!gore || !m) return;
  gore->PlayHit(BloodHitOf(hit), HitMaterial(m->name()));
}

}  // namespace

void FightGore::OnDestroy() {
  // If another FightGore has already taken the stage, its registration must survive this one's
  // destruction.
  if (onStage.Get() == this) onStage = nullptr;
  // The material was made for this scene; the asset store would keep it for the engine's life.
  if (holes) engine::Destroy(holes.get());
  holes.reset();
}

void FightGore::PlayHit(const BloodHit& hit, const engine::PhysicsMaterial2D* struck) {
  // A NaN or infinite point would place effects nowhere, so such a hit is dropped.
  if (hit.point.IsFinite()) PlayHitEffects(effects, struck, hit);
}

BloodHit BloodHitOf(const HitBullet& hit) {
  BloodHit out;
  out.point = hit.raycastHit.point;
  out.normal = hit.raycastHit.normal;
  out.idShot = hit.idShot;
  const engine::Collider2D* c = hit.collider.Get();
  if (c) out.collider = c->transform();
  // The entity named by the hit wins over the search upwards from the collider; if neither yields
  // one, out.entity stays unset.
  if (const IWeaponCartridgeEntity* e = hit.entity.Get())
    out.entity = e->transform();
  else if (c)
    if (const Entity* above = c->GetComponentInParent<Entity>(true)) out.entity = above->transform();
  return out;
}

FightGore* InstallFightGore() {
  engine::GameObject* go = engine::GameObject::Create("Gore");
  auto* gore = go->AddComponent<FightGore>();
  gore->effects = BuildHitEffects(go->transform());
  gore->holes = engine::Material::Create(engine::HolesProgram::kName16, "FightHoles");
  gore->holes->SetTexture("_HoleTex", engine::LoadTexture("art/gore/hole_medium.png"));
  gore->holes->SetTexture("_BloodTex", engine::LoadTexture("art/gore/hole_blood_0.png"));
  FightGore::onStage = gore;
  DamageGore::Set(std::make_shared<FightGoreSeam>());
  // This replaces the callback set before; the function keeps no state and finds its FightGore
  // through onStage.
  WeaponCartridge::onDeliveredHit = DeliverFightGoreHit;
  return gore;
}

}  // namespace game::content
