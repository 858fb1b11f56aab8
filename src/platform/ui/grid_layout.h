// GridLayout: places the active children of its object in a grid of equal cells, row by row from
// the top-left: cell size, spacing and padding in canvas units, a fixed number of columns (0: as
// many as fit the width). With fitHeight the object's own height grows or shrinks to the rows, so
// it can be the content of a vertical scroll view.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/layout_hooks.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayout : public Component, public ILayoutGroup {
  ENGINE_COMPONENT(GridLayout)
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing{};
  Padding padding;
  int columns = 0;
  bool fitHeight = false;

  // Columns actually used for a given width.
  int ColumnsFor(float width) const;
  void ArrangeChildren() override;
};

}  // namespace engine
