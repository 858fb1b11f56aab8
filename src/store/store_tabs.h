// StoreTabs: the category tabs over the weapon store's grid. Each tab button shows its own page of
// items and hides the others; the tab of the shown page is tinted so the player sees where he is.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class StoreTabs : public engine::Component {
  ENGINE_COMPONENT(StoreTabs)
 public:
  struct Tab {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> page;
  };
  std::vector<Tab> tabs;
  engine::Color colorShown{0.85f, 0.55f, 0.2f, 1};
  engine::Color colorHidden{0.35f, 0.35f, 0.38f, 1};

  void Awake() override;
  // Shows page `index` alone; an index out of range is ignored.
  void Show(int index);
  int shown() const { return shown_; }

 private:
  int shown_ = -1;
};

}  // namespace game
