// The zombie mode's hit effects, one set per physics material: flesh bleeds (flying drops that
// land as splats, and a blood puff), wood, metal, concrete and glass raise dust or smoke that keeps
// rising from the struck spot. The physics materials are made once per engine and found by name,
// so the bodies' colliders and the weapons' effect lists meet on the same objects. The weapons put
// one effect of every record of the struck material at each hit and play the material's sound.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "damage/blood.h"
#include "damage/cloud_blood.h"
#include "damage/cloud_smoke_hit.h"
#include "damage/effect_hit_material.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/render/sprite.h"

namespace game::content {

inline constexpr const char* kHitMaterials[] = {"flesh", "wood", "metal", "concrete", "glass"};

// The physics material of that name (one of kHitMaterials), made on first use; null for others.
engine::PhysicsMaterial2D* HitMaterial(std::string_view name);
// "sfx/impact/<name>.wav".
std::string ImpactSound(std::string_view material);

// A generated picture as a sprite, made once per engine.
engine::Sprite* GoreArt(const std::string& path);

// Effect templates (inactive) under `parent`.
Blood* BuildBloodDrop(engine::Transform* parent);
CloudBlood* BuildBloodCloud(engine::Transform* parent);
CloudSmokeHit* BuildSmoke(engine::Transform* parent, const char* name, engine::Color tint);

// Every material's effect records with their pools filled under `parent`.
std::vector<EffectHitMaterial> BuildHitEffects(engine::Transform* parent);
// Puts one effect of every record of `material` at the hit.
void PlayHitEffects(std::vector<EffectHitMaterial>& effects, const engine::PhysicsMaterial2D* material,
                    const BloodHit& hit);

}  // namespace game::content
