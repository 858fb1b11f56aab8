// The surfaces bullets tell apart in the zombie-mode scenes: flesh, wood, metal and concrete, one
// shared physics material each per engine (kept in the asset store), found by name.
#pragma once

#include "platform/physics/physics_material_2d.h"

namespace game::content {

engine::PhysicsMaterial2D* ShooterMaterial(const char* name);

// Bullets and projectiles see these layers.
inline constexpr int kTargetLayer = 8;
inline constexpr int kPlayerLayer = 9;
inline constexpr uint32_t kBulletLayers = (1u << 0) | (1u << kTargetLayer);

}  // namespace game::content
