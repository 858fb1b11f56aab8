// Image: draws a sprite (or a plain rectangle of its colour when it has none) over its rectangle.
// Simple stretches the sprite over the rectangle (keeping its aspect when asked); Sliced keeps the
// sprite's border at its pixel size and stretches the middle; Filled shows the part given by
// fillAmount (0..1) from the fill origin, horizontally or vertically — a gauge or a loading bar.
// With raycastTarget it catches touches and blocks whatever lies behind it.
#pragma once

#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
  enum class FillOrigin { Start = 0, End = 1 };

  Ref<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Start;
  bool preserveAspect = false;
  // Canvas units per border pixel for Sliced.
  float pixelsPerUnitMultiplier = 1;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a non-finite value is ignored.
  void SetFillAmount(float v);
  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

  void Populate(UiDrawList& out, const Matrix2D& toScreen) override;

 private:
  void PopulateSliced(UiDrawList& out, const Matrix2D& toScreen, Rect r, const Sprite& s, Color c);
  float fillAmount_ = 1;
};

}  // namespace engine
