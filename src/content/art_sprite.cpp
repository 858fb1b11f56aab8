#include "content/art_sprite.h"

#include <string>

#include "platform/render/texture_io.h"

namespace game::content {

std::shared_ptr<engine::Sprite> SpriteOf(const char* path, engine::Vector2 pivot, float border) {
  auto texture = engine::LoadTexture(path);
  if (!texture) return nullptr;
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return engine::Sprite::Create(texture, {0, 0, w, h}, pivot, 100.0f, {border, border, border, border}, path);
}

}  // namespace game::content

namespace game::content {

std::shared_ptr<engine::Sprite> TiledSpriteOf(const char* path, int cols, int rows, engine::Vector2 pivot) {
  auto tile = engine::LoadTexture(path);
  if (!tile) return nullptr;
  const int tw = tile->width(), th = tile->height();
  auto big = engine::Texture2D::Create(tw * cols, th * rows, std::string(path) + " tiled");
  for (int y = 0; y < big->height(); ++y)
    for (int x = 0; x < big->width(); ++x) big->SetPixel32(x, y, tile->GetPixel32(x % tw, y % th));
  return engine::Sprite::Create(big, {0, 0, static_cast<float>(big->width()), static_cast<float>(big->height())}, pivot,
                                100.0f, {}, big->name());
}

}  // namespace game::content
