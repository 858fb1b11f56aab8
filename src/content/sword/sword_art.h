// The sword mode's pictures as sprites. The course is drawn at 50 pixels per unit, the scale the
// camera shows it at on a 720-pixel-high screen, so its sprites are copied without resampling.
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/render/sprite.h"

namespace game::content::sword {

inline constexpr float kPixelsPerUnit = 50;

// The whole picture at `path` (null with the loader's line when it is missing).
std::shared_ptr<engine::Sprite> Picture(const char* path, engine::Vector2 pivot = {0.5f, 0.5f});
// A block of w x h units filled with the tile at `path`, its top row from `topPath` (may be null).
std::shared_ptr<engine::Sprite> TiledBlock(const char* path, const char* topPath, float w, float h);

// A surface kept alive by the engine's asset store for the scene's colliders.
engine::PhysicsMaterial2D* Material(const char* name, float friction);

}  // namespace game::content::sword
