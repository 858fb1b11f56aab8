/*
 * Wires each tab button to Show, which sets every page and tint in one pass, so the page shown
 * before needs no separate hiding.
 */
#include "store/store_tabs.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

void StoreTabs::Awake() {
  for (size_t i = 0; i < tabs.size(); ++i)
    if (engine::Button* b = tabs[i].button.Get()) {
      const int index = static_cast<int>(i);
      // The listener keeps its own copy of the index and a Ref, so a click after the component is
      // gone does nothing.
      b->onClick.AddListener([self = engine::Ref<StoreTabs>(this), index] {
        if (StoreTabs* t = self.Get()) t->Show(index);
      });
    }
  // With no tabs this returns early and shown_ stays -1.
  Show(0);
}

void StoreTabs::Show(int index) {
  if (index < 0 || index >= static_cast<int>(tabs.size())) return;
  shown_ = index;
  for (size_t i = 0; i < tabs.size(); ++i) {
    const bool on = static_cast<int>(i) == index;
    if (engine::GameObject* page = tabs[i].page.Get()) page->SetActive(on);
    if (engine::Button* b = tabs[i].button.Get())
      if (auto* image = b->gameObject()->GetComponent<engine::Image>()) image->color = on ? colorShown : colorHidden;
  }
}

}  // namespace game
