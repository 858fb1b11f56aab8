#include "content/art_sprite.h"

#include <algorithm>
#include <map>
#include <span>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/module.h"
#include "platform/render/texture_io.h"

namespace game::content {

namespace {
// The sprites the scene builders made so far in this engine, by what they show. Assets live in the
// asset store until the engine ends, and every scene load builds its prefabs again: without this a
// player going from room to room would keep one more copy of every picture per visit (the tiled
// walls are megabytes each).
class BuiltSpriteCache : public engine::Module {
 public:
  std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites;
};

std::shared_ptr<engine::Sprite> MakeTiledSprite(const char* path, int cols, int rows, engine::Vector2 pivot) {
  auto tile = engine::LoadTexture(path);
  if (!tile) return nullptr;
  const int tw = tile->width(), th = tile->height();
  auto big = engine::Texture2D::Create(tw * cols, th * rows, std::string(path) + " tiled");
  // Row by row: a wall is megabytes, and a level's first visit builds it.
  const engine::PixelArray& from = tile->GetPixels32();
  std::span<engine::Color32> to = big->MutablePixels();
  for (int y = 0; y < big->height(); ++y) {
    const auto row = from.begin() + static_cast<std::ptrdiff_t>(y % th) * tw;
    for (int x = 0; x < big->width(); x += tw)
      std::copy(row, row + std::min(tw, big->width() - x),
                to.begin() + (static_cast<std::ptrdiff_t>(y) * big->width() + x));
  }
  big->Apply();
  return engine::Sprite::Create(big, {0, 0, static_cast<float>(big->width()), static_cast<float>(big->height())}, pivot,
                                100.0f, {}, big->name());
}

std::string PivotKey(engine::Vector2 pivot) { return std::to_string(pivot.x) + "," + std::to_string(pivot.y); }
}  // namespace

std::shared_ptr<engine::Sprite> CachedSprite(const std::string& key,
                                             const std::function<std::shared_ptr<engine::Sprite>()>& make) {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return make();
  auto& sprites = engine->GetModule<BuiltSpriteCache>().sprites;
  if (auto it = sprites.find(key); it != sprites.end() && it->second && !it->second->IsDestroyed()) return it->second;
  auto made = make();
  if (made) sprites[key] = made;
  return made;
}

std::shared_ptr<engine::Sprite> SpriteOf(const char* path, engine::Vector2 pivot, float border) {
  return CachedSprite(
      std::string(path) + " " + PivotKey(pivot) + " " + std::to_string(border),
      [&]() -> std::shared_ptr<engine::Sprite> {
        auto texture = engine::LoadTexture(path);
        if (!texture) return nullptr;
        const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        return engine::Sprite::Create(texture, {0, 0, w, h}, pivot, 100.0f, {border, border, border, border}, path);
      });
}

std::shared_ptr<engine::Sprite> TiledSpriteOf(const char* path, int cols, int rows, engine::Vector2 pivot) {
  return CachedSprite(
      std::string(path) + " tiled " + std::to_string(cols) + "x" + std::to_string(rows) + " " + PivotKey(pivot),
      [&] { return MakeTiledSprite(path, cols, rows, pivot); });
}

}  // namespace game::content
