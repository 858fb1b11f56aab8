// Hooks of the layout pass. A layout group places its children before they are laid out (a grid);
// a layout controller adjusts its subtree after it was laid out (a scroll view keeping its content
// inside the viewport). Both run on enabled components of active objects only.
#pragma once

namespace engine {

class ILayoutGroup {
 public:
  virtual ~ILayoutGroup() = default;
  virtual void ArrangeChildren() = 0;
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void AfterLayout() = 0;
};

}  // namespace engine
