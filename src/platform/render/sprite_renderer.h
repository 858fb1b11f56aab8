// SpriteRenderer: draws a sprite at its object's transform. Colour (with alpha) tints it; flipX and
// flipY mirror it around the pivot. Draw order is sorting layer, then order in layer, then creation
// (stable); SortingGroup ancestors sort their whole subtree as one unit. Draw mode, size and mask
// interaction are stored settings.
//
// Materials: sharedMaterial() is the material many renderers may share (the engine's default sprite
// material when none is set). material() gives this renderer its own copy on first access, after
// which sharedMaterial() returns that copy too. When the material's program composes on the CPU,
// the renderer keeps the composite texture and rebuilds it at most once per frame, only when the
// sprite, its pixels (Apply) or the material changed.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// A box collider added to an object that shows a sprite takes the sprite's box. Physics only offers
// the hook and never depends on drawing; drawing installs it when it starts (the render module) and
// before the first sprite renderer exists. Idempotent.
void InstallSpriteBoundsForBoxes();

class SpriteRenderer : public Component {
  ENGINE_COMPONENT(SpriteRenderer)
 public:
  SpriteRenderer();
  // Copies carry every setting; a renderer with its own material instance gives the copy its own
  // copy of that instance. The composite cache is not copied.
  SpriteRenderer(const SpriteRenderer& o);
  ~SpriteRenderer() override;

  Sprite* sprite() const { return sprite_.Get(); }
  void set_sprite(Sprite* s) { sprite_ = s; }
  void set_sprite(const std::shared_ptr<Sprite>& s) { sprite_ = s.get(); }

  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void set_flipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void set_flipY(bool f) { flipY_ = f; }

  const std::string& sortingLayerName() const { return layerName_; }
  void set_sortingLayerName(std::string name);
  int sortingLayerValue() const;
  int sortingOrder() const { return order_; }
  void set_sortingOrder(int o) { order_ = o; }

  SpriteDrawMode drawMode() const { return drawMode_; }
  void set_drawMode(SpriteDrawMode m) { drawMode_ = m; }
  Vector2 size() const { return size_; }
  void set_size(Vector2 s) { size_ = s; }
  SpriteMaskInteraction maskInteraction() const { return mask_; }
  void set_maskInteraction(SpriteMaskInteraction m) { mask_ = m; }

  Material* sharedMaterial() const;
  void set_sharedMaterial(Material* m);
  void set_sharedMaterial(const std::shared_ptr<Material>& m) { set_sharedMaterial(m.get()); }
  // This renderer's own material, cloned from the shared one on first access.
  Material* material();
  bool hasMaterialInstance() const { return instance_ != nullptr; }

  // World-space box around the drawn sprite (centre and extents zero without a sprite).
  Bounds bounds() const;
  // The drawn sprite's box in the object's local space, flips included (empty without a sprite).
  Bounds localBounds() const;

  // The texture and rect to draw this frame: the composite when the material's program composes,
  // else the sprite's. Null texture when there is nothing to draw.
  struct DrawSource {
    Texture2D* texture = nullptr;
    Rect rect;
  };
  DrawSource PrepareDrawSource();
  // How often the composite has been rebuilt (for diagnostics and tests).
  int compositeBuilds() const { return compositeBuilds_; }

  uint64_t drawSequence() const { return seq_; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Render module internals.
  int registryIndex = -1;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false, flipY_ = false;
  std::string layerName_ = "Default";
  mutable uint64_t layerVersion_ = 0;
  mutable int layerValue_ = 0;
  int order_ = 0;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_{1, 1};
  SpriteMaskInteraction mask_ = SpriteMaskInteraction::None;
  Ref<Material> shared_;
  std::shared_ptr<Material> instance_;
  uint64_t seq_;

  struct Composite {
    std::shared_ptr<Texture2D> texture;
    int32_t spriteId = 0;
    uint64_t pixelsVersion = 0;
    int32_t materialId = 0;
    uint64_t materialChanges = 0;
    uint64_t builtFrame = UINT64_MAX;
  };
  Composite composite_;
  int compositeBuilds_ = 0;
};

}  // namespace engine
