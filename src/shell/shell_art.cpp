/*
 * Loads a picture by path and wraps it in a sprite covering the whole texture with its pivot in
 * the centre. Both the real picture and the fallback end as a sprite, so callers need no separate
 * branch for a missing file.
 */
#include "shell/shell_art.h"

#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/render/texture_io.h"

namespace game {

namespace {
std::shared_ptr<engine::Sprite> Placeholder(const std::string& path) {
  // Plain white, so the widget shows its own colour where the picture would be.
  auto tex = engine::Texture2D::Create(2, 2, "placeholder");
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) tex->SetPixel(x, y, engine::Color::White());
  // Apply comes after the pixel writes, which it uploads to the texture.
  tex->Apply();
  return engine::Sprite::Create(tex, {0, 0, 2, 2}, {0.5f, 0.5f}, 100.0f, {}, "placeholder:" + path);
}
}  // namespace

engine::Ref<engine::Sprite> ShellSprite(const std::string& path) {
  // An empty path skips the loader and takes the same fallback as a failed load.
  auto texture = path.empty() ? nullptr : engine::LoadTexture(path);
  if (!texture) {
    engine::Log::Warning("picture missing: " + (path.empty() ? std::string("(no name)") : path) +
                         "; placeholder shown");
    return Placeholder(path).get();
  }
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return engine::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, 100.0f, {}, path).get();
}

}  // namespace game
