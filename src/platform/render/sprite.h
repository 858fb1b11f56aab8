// Sprite: a rectangle of a texture with a pivot, drawn at pixels-per-unit texels per world unit.
// The rect and pivot are in texture pixels counted from the bottom-left; the border (left, bottom,
// right, top, in pixels) is kept for sliced drawing. A sprite keeps its texture alive.
// Ownership: see platform/resources/asset_store.h (Create keeps the sprite in the engine's asset store).
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"

namespace engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

class Sprite : public Object {
 public:
  // pivot is normalized within the rect ((0.5, 0.5) is the centre). The rect is clipped to the
  // texture; a non-positive or non-finite pixels-per-unit becomes 100. keep false: registered for
  // Refs only, the sprite lives as long as its shared_ptrs.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, Vector4 border = {}, std::string name = {},
                                        bool keep = true);
  // A whole-texture sprite with a centred pivot.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f);

  Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivotPixels, float ppu, Vector4 border);
  ~Sprite() override;

  Texture2D* texture() const { return texture_.get(); }
  const std::shared_ptr<Texture2D>& sharedTexture() const { return texture_; }
  Rect rect() const { return rect_; }
  Rect textureRect() const { return rect_; }
  // Pivot in pixels from the rect's bottom-left corner.
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return ppu_; }
  Vector4 border() const { return border_; }
  // Bounds in the sprite's local space (world units, pivot at the origin).
  Bounds bounds() const;

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float ppu_;
  Vector4 border_;
};

}  // namespace engine
