/*
 * Turns picture files into sprites at kPixelsPerUnit and makes the physics materials. Picture and
 * BladeSprite wrap a whole loaded texture and differ in how the pivot is found, while TiledBlock
 * paints a new texture pixel by pixel. Each of the three gives null when its main texture does not
 * load, so a caller has to expect that.
 */
#include "content/sword/sword_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/sword/sword_tuning.h"
#include "platform/render/texture_io.h"
#include "platform/resources/asset_store.h"
#include "sword/sword.h"

namespace game::content::sword {

std::shared_ptr<engine::Sprite> Picture(const char* path, engine::Vector2 pivot) {
  auto texture = engine::LoadTexture(path);
  if (!texture) return nullptr;
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return engine::Sprite::Create(texture, {0, 0, w, h}, pivot, kPixelsPerUnit, {}, path);
}

std::shared_ptr<engine::Sprite> TiledBlock(const char* path, const char* topPath, float w, float h) {
  auto tile = engine::LoadTexture(path);
  if (!tile) return nullptr;
  auto top = topPath ? engine::LoadTexture(topPath) : nullptr;
  // Rounded to whole pixels and kept at 1 or more, so a very thin block still has a texture: 0.7
  // units give 35 pixels.
  const int pw = std::max(1, static_cast<int>(std::lround(w * kPixelsPerUnit)));
  const int ph = std::max(1, static_cast<int>(std::lround(h * kPixelsPerUnit)));
  auto big = engine::Texture2D::Create(pw, ph, std::string(path) + " block");
  const int tw = tile->width(), th = tile->height();
  // Rows count from the bottom: the top picture covers the last rows.
  const int topRows = top ? std::min(ph, top->height()) : 0;
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) {
      // With ph 100 and a top picture 20 high, y 99 gives 0 and reads that picture's row 19, while
      // y 79 gives 20 and falls to the tile.
      const int fromTop = ph - 1 - y;
      if (fromTop < topRows)
        big->SetPixel32(x, y, top->GetPixel32(x % top->width(), top->height() - 1 - fromTop));
      else
        big->SetPixel32(x, y, tile->GetPixel32(x % tw, (th - 1) - (fromTop % th)));
    }
  big->Apply();
  return engine::Sprite::Create(big, {0, 0, static_cast<float>(pw), static_cast<float>(ph)}, {0.5f, 0.5f},
                                kPixelsPerUnit, {}, big->name());
}

std::shared_ptr<engine::Sprite> BladeSprite(int length) {
  const std::string path = "art/sword/blade_" + std::to_string(length) + ".png";
  auto texture = engine::LoadTexture(path);
  if (!texture) return nullptr;
  // The picture runs from the end of the grip to the tip; the renderer stands at the blade
  // offset above the hinge, so the pivot is the hinge's place in the picture.
  const float h = static_cast<float>(texture->height());
  const float hinge = (Sword::BladeOffsetFor(length) + kHiltLength) * kPixelsPerUnit;
  // The hinge's height in pixels becomes a share of the picture: 70 of 140 gives 0.5. The clamp
  // keeps the pivot inside a picture that is too short.
  const engine::Vector2 pivot{0.5f, std::clamp(hinge / h, 0.0f, 1.0f)};
  return engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()), h}, pivot, kPixelsPerUnit, {},
                                path);
}

engine::PhysicsMaterial2D* Material(const char* name, float friction) {
  auto m = std::make_shared<engine::PhysicsMaterial2D>(name, friction, 0.0f);
  // The caller gets a raw pointer, so the store must hold the material or it would die with m on
  // return.
  engine::AssetStore::Keep(m);
  return m.get();
}

}  // namespace game::content::sword
