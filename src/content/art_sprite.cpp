#include "content/art_sprite.h"

#include "platform/render/texture_io.h"

namespace game::content {

std::shared_ptr<engine::Sprite> SpriteOf(const char* path, engine::Vector2 pivot, float border) {
  auto texture = engine::LoadTexture(path);
  if (!texture) return nullptr;
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return engine::Sprite::Create(texture, {0, 0, w, h}, pivot, 100.0f, {border, border, border, border}, path);
}

}  // namespace game::content
