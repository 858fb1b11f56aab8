// ZombieDetails: the look of a set of sprite renderers (sprites, colours, shown or not), kept by
// the zombie stage across scenes.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace game {

// Refs: the look outlives the scene that saved it, and the asset store keeps the sprites.
struct ZombieDetails {
  std::vector<engine::Ref<engine::Sprite>> sprites;
  std::vector<engine::Color> colors;
  std::vector<bool> enabled;
};

}  // namespace game
