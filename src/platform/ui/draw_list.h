// UiDrawList: the quads the canvases produce in one frame, in draw order. Each quad is a local
// rectangle mapped to screen pixels (origin bottom-left, y up) by an affine matrix, with an
// optional texture region and an optional screen-space clip rectangle. The UI module hands the
// list to the renderer's overlay pass; tests read it to check what would be drawn.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace engine {

class Texture2D;

struct UiQuad {
  const Texture2D* texture = nullptr;  // none: a plain colour
  Rect source{};                       // texture pixels, rows from the bottom
  Rect local{};                        // in the space `toScreen` maps from
  Matrix2D toScreen{};
  Color color = Color::White();
  bool clipped = false;
  Rect clip{};  // screen pixels
  int canvasOrder = 0;
};

class UiDrawList {
 public:
  void Clear() { quads_.clear(); }
  void Add(const UiQuad& q) {
    UiQuad c = q;
    c.clipped = clipped_;
    c.clip = clip_;
    c.canvasOrder = canvasOrder_;
    if (c.color.a > 0 && c.local.width != 0 && c.local.height != 0) quads_.push_back(c);
  }
  const std::vector<UiQuad>& quads() const { return quads_; }
  // Set by the layout pass while it walks a canvas.
  void SetClip(bool clipped, Rect clip) {
    clipped_ = clipped;
    clip_ = clip;
  }
  void SetCanvasOrder(int order) { canvasOrder_ = order; }

 private:
  std::vector<UiQuad> quads_;
  bool clipped_ = false;
  Rect clip_{};
  int canvasOrder_ = 0;
};

}  // namespace engine
