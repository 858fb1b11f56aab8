// InputField: an editable line of text shown by its text component (the placeholder shows while it
// is empty). A press focuses it; typed text is appended, backspace removes the last character,
// return or a press elsewhere ends the edit (onEndEdit). Lengths and the character limit count
// characters, never bytes, and editing never splits a multi-byte character. onValueChanged fires
// whenever the text changes, from typing or from SetText. A read-only field shows its text but
// takes no typing.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/scene_event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public ISelectHandler {
  ENGINE_COMPONENT(InputField)
 public:
  SceneEvent<std::string> onValueChanged;
  SceneEvent<std::string> onEndEdit;
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  bool readOnly = false;
  int characterLimit = 0;        // characters; 0: no limit
  float caretBlinkRate = 0.85f;  // blinks a second

  const std::string& text() const { return text_; }
  // Cut to the character limit; notifies when the stored text changed.
  void SetText(std::string_view t);
  void SetTextWithoutNotify(std::string_view t);
  // Characters in the text.
  size_t length() const;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Editing as the keyboard does it; only while focused, interactable and not read-only.
  void Type(std::string_view utf8);
  void Backspace();
  void Submit();

  InputField() = default;
  InputField(const InputField& o);

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnSelect() override;
  void OnDeselect() override;

 private:
  bool CanEdit() const;
  std::string Limited(std::string_view t) const;
  void RefreshDisplay();
  std::string text_;
  bool focused_ = false;
  double focusTime_ = 0;
};

}  // namespace engine
