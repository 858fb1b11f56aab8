// Sprites over whole generated pictures: the scenes load art by resource path ("art/ui/heart.png")
// and show it at the art's own scale of 100 pixels per unit.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace game::content {

// The sprite this engine's builders made under `key`, made by `make` the first time (and again if it
// was destroyed). Sprites never change once made, so every scene load can share them instead of
// keeping a new copy until the engine ends.
std::shared_ptr<engine::Sprite> CachedSprite(const std::string& key,
                                             const std::function<std::shared_ptr<engine::Sprite>()>& make);
// A sprite covering the whole picture at `path`, or null (with the loader's log line) when it is
// missing. The pivot is a fraction of the picture; the border is the same on all four sides.
std::shared_ptr<engine::Sprite> SpriteOf(const char* path, engine::Vector2 pivot = {0.5f, 0.5f}, float border = 0);
// One picture of `cols` x `rows` copies of the picture at `path`, so a wall is one unscaled sprite
// rather than many: cheaper on the software renderer, and no seams where tile edges round
// differently. Null when the picture is missing.
std::shared_ptr<engine::Sprite> TiledSpriteOf(const char* path, int cols, int rows, engine::Vector2 pivot);

}  // namespace game::content
