// Dropdown: a Selectable that shows the selected one of its options and, when clicked, opens a
// list of all options over the rest of the canvas (Return or Space opens and closes it from the keyboard, Up and Down
// pick an option). Picking an item selects it and closes the list; a click anywhere else closes it too. onValueChanged
// tells the new index, only when it changed. The index always stays inside the options (0 while there are none).
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene_event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/transient.h"

namespace engine {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public IMoveHandler {
  ENGINE_COMPONENT(Dropdown)
 public:
  SceneEvent<int> onValueChanged;
  Ref<Text> captionText;
  // The look of the list.
  float itemHeight = 40;
  Color listColor{0.12f, 0.12f, 0.14f, 0.96f};
  Color itemColor{0.22f, 0.22f, 0.26f, 1};
  Color selectedItemColor{0.32f, 0.45f, 0.7f, 1};
  Color itemTextColor{1, 1, 1, 1};

  const std::vector<std::string>& options() const { return options_; }
  void SetOptions(std::vector<std::string> options);
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();

  int value() const { return value_; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // Shows the selected option in the caption.
  void RefreshShownValue();

  bool expanded() const { return list_.Get() != nullptr; }
  void Show();
  void Hide();

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override { Hide(); }
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;
  // Up and Down pick the option above or below, also while the list is open.
  void OnMove(int x, int y) override;

 private:
  int Clamp(int index) const;
  std::vector<std::string> options_;
  int value_ = 0;
  Transient<GameObject> list_;
  Transient<GameObject> blocker_;
};

}  // namespace engine
