/*
 * Collects the active children that have a RectTransform, works out the rows from the column
 * count, then overwrites each child's anchors, size and position. Skipped children leave no gap.
 */
#include "platform/ui/grid_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace engine {

int GridLayout::ColumnsFor(float width) const {
  if (columns > 0) return columns;
  float step = cellSize.x + spacing.x;
  // One spacing is added because n columns have n - 1 gaps: width 320, cells 100 and spacing 10
  // without padding give 330 / 110 = 3.
  float room = width - padding.left - padding.right + spacing.x;
  if (!(step > 0) || !(room > 0)) return 1;
  return std::max(1, static_cast<int>(std::floor(room / step + 1e-4f)));
}

void GridLayout::ArrangeChildren() {
  RectTransform* self = GetComponent<RectTransform>();
  Transform* t = transform();
  if (!self || !t) return;
  std::vector<RectTransform*> items;
  for (Transform* c : t->children()) {
    GameObject* g = c->gameObject();
    if (g && g->activeSelf() && !g->IsDestroyed())
      if (RectTransform* rt = g->GetComponent<RectTransform>()) items.push_back(rt);
  }
  int cols = ColumnsFor(self->size().x);
  // Rounds up: 7 items in 3 columns give 9 / 3 = 3 rows.
  int rows = items.empty() ? 0 : static_cast<int>((items.size() + cols - 1) / cols);
  if (fitHeight) {
    float h = padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    Vector2 s = self->size();
    self->SetSize({s.x, h});
  }
  for (size_t i = 0; i < items.size(); ++i) {
    RectTransform* rt = items[i];
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = cellSize;
    // The pivot terms keep the cell in place whatever the child's pivot; y is negative going down
    // from the top anchor.
    rt->anchoredPosition = {padding.left + col * (cellSize.x + spacing.x) + rt->pivot.x * cellSize.x,
                            -(padding.top + row * (cellSize.y + spacing.y) + (1 - rt->pivot.y) * cellSize.y)};
  }
}

}  // namespace engine
