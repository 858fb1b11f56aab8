/*
 * Builds sprites from a texture and a requested rectangle, replacing unusable numbers before the
 * object exists. FromTexture goes through Create, so both register the result with the asset
 * store. The stored pixel pivot and pixels-per-unit then give the local bounds.
 */
#include "platform/render/sprite.h"

#include "platform/core/log.h"
#include "platform/resources/asset_store.h"

namespace engine {

namespace {
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivotPixels, float ppu, Vector4 border)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivotPixels), ppu_(ppu), border_(border) {}

Sprite::~Sprite() { ReleaseAssetSlot(*this); }

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border, std::string name, bool keep) {
  if (!texture) {
    Log::Warning("Sprite.Create: no texture");
    return nullptr;
  }
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  Rect r;
  // The start is settled before the size, whose limit depends on it: on a 64-pixel-wide texture, x
  // 48 and width 32 leave width 16.
  r.x = std::clamp(Finite(rect.x, 0), 0.0f, tw);
  r.y = std::clamp(Finite(rect.y, 0), 0.0f, th);
  r.width = std::clamp(Finite(rect.width, tw), 0.0f, tw - r.x);
  r.height = std::clamp(Finite(rect.height, th), 0.0f, th - r.y);
  // Written as a negation so NaN fails it too.
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) pixelsPerUnit = 100.0f;
  // Uses the limited size: 0.5 of width 16 is pixel 8.
  Vector2 pivotPx{Finite(pivot.x, 0.5f) * r.width, Finite(pivot.y, 0.5f) * r.height};
  auto s = std::make_shared<Sprite>(std::move(texture), r, pivotPx, pixelsPerUnit, border);
  s->set_name(std::move(name));
  if (keep)
    AssetStore::Keep(s);
  else
    AssetStore::RegisterShared(*s);
  return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
  if (!texture) return Create(nullptr, {});
  Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  // Read before the texture is moved into Create.
  std::string name = texture->name();
  return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit, {}, std::move(name));
}

Bounds Sprite::bounds() const {
  // A 100x50 rect with a centred pivot at 100 pixels per unit spans (-0.5, -0.25) to (0.5, 0.25).
  Vector2 mn = pivot_ * (-1.0f / ppu_);
  Vector2 mx = Vector2{rect_.width - pivot_.x, rect_.height - pivot_.y} * (1.0f / ppu_);
  return Bounds::FromMinMax(mn, mx);
}

}  // namespace engine
