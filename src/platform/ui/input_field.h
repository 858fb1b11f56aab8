// InputField: an editable line of text shown by its text component (the placeholder shows while it
// is empty and not being edited). A press, or the focus moving to it, starts the edit; return, a
// press elsewhere or the focus moving on ends it (onEndEdit). Typing inserts at the caret; Left,
// Right, Home and End move it (and a press puts it where the press is), Backspace and Delete
// remove the character before or after it.
// Lengths, the caret and the character limit count characters, never bytes, and no edit splits a
// multi-byte character (see TextEdit). onValueChanged fires whenever the text changes, from typing
// or from SetText. A read-only field shows its text but takes no typing.
//
// The text component should sit in a text area that carries a RectMask, stretched over it at x 0:
// the field slides it left so the caret stays inside the area, and the mask cuts off what lies
// outside. The caret graphic (a thin bar, child of the area anchored at its left middle) is moved
// to the caret and blinks while editing.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/scene_event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text_edit.h"

namespace engine {

class Text;

class InputField : public Selectable, public ISelectHandler {
  ENGINE_COMPONENT(InputField)
 public:
  SceneEvent<std::string> onValueChanged;
  SceneEvent<std::string> onEndEdit;
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  Ref<Graphic> caret;
  bool readOnly = false;
  int characterLimit = 0;        // characters; 0: no limit
  float caretBlinkRate = 0.85f;  // blinks a second

  const std::string& text() const { return edit_.text(); }
  // Cut to the character limit; notifies when the stored text changed.
  void SetText(std::string_view t);
  void SetTextWithoutNotify(std::string_view t);
  // Characters in the text.
  size_t length() const { return edit_.length(); }
  // Characters before the caret.
  size_t caretPosition() const { return edit_.caret(); }
  void SetCaretPosition(size_t characters);
  // How far (canvas units) the text is slid left to keep the caret in view.
  float scrollOffset() const { return state_.scroll; }

  bool isFocused() const { return state_.focused; }
  void ActivateInputField();
  void DeactivateInputField();

  // Editing as the keyboard does it; only while focused, interactable and not read-only.
  void Type(std::string_view utf8);
  void Backspace();
  void DeleteForward();
  void MoveLeft();
  void MoveRight();
  void MoveHome();
  void MoveEnd();
  void Submit();

  // A press puts the caret at the character boundary nearest to it.
  void OnPointerDown(PointerEventData& e) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnSelect() override;
  void OnDeselect() override;

 private:
  // Run-time state of an edit; a copy of the field starts without one.
  struct State {
    bool focused = false;
    double since = 0;  // last focus or edit: the caret shows steadily for a moment after it
    float scroll = 0;
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  bool CanEdit() const;
  void Edited(bool changed);
  void ApplyLimit();
  void RefreshDisplay();
  void KeepCaretInView(Text& t);
  TextEdit edit_;
  State state_;
};

}  // namespace engine
