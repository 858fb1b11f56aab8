// Canvas: the root of a tree of UI objects. A screen-space canvas covers the output: its rectangle
// is the screen divided by the scale factor, so widgets are laid out in canvas units that stay the
// same on every screen. With ScaleWithScreenSize the factor follows the screen against the
// reference resolution, matching width (0), height (1) or between (logarithmic blend). A
// world-space canvas keeps its own rectangle and Transform and is drawn through the main camera
// (speech bubbles, labels on objects).
//
// Draw order: world-space canvases, then screen-space ones, each by sortingOrder (then the order
// they were enabled); inside a canvas, parents before children and children in sibling order.
// A Canvas below another Canvas is part of the outer one.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0;  // 0: width, 1: height
  float scaleFactor = 1;         // ConstantPixelSize
  int sortingOrder = 0;

  // The factor used for the given output size (1 for a world-space canvas).
  float ScaleFor(Vector2 screenSize) const;
  // The factor of the last layout.
  float scaleFactorInUse() const { return scaleInUse_; }
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;

  void OnEnable() override;
  void OnDisable() override;

  // Engine internals: the UI module sets the root rectangle of a screen-space canvas.
  void FitScreen(Vector2 screenSize);

 private:
  float scaleInUse_ = 1;
};

}  // namespace engine
