#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/utf8.h"

namespace engine {

InputField::InputField(const InputField& o)
    : Selectable(o),
      onValueChanged(o.onValueChanged),
      onEndEdit(o.onEndEdit),
      textComponent(o.textComponent),
      placeholder(o.placeholder),
      readOnly(o.readOnly),
      characterLimit(o.characterLimit),
      caretBlinkRate(o.caretBlinkRate),
      text_(o.text_) {}

std::string InputField::Limited(std::string_view t) const {
  if (characterLimit > 0) t = utf8::Prefix(t, static_cast<size_t>(characterLimit));
  return std::string(t);
}

size_t InputField::length() const { return utf8::Length(text_); }

void InputField::SetTextWithoutNotify(std::string_view t) {
  text_ = Limited(t);
  RefreshDisplay();
}

void InputField::SetText(std::string_view t) {
  std::string next = Limited(t);
  if (next == text_) return;
  text_ = std::move(next);
  RefreshDisplay();
  onValueChanged.Invoke(text_);
}

bool InputField::CanEdit() const { return focused_ && !readOnly && IsInteractable(); }

void InputField::Type(std::string_view typed) {
  if (!CanEdit() || typed.empty()) return;
  std::string next = text_;
  // Control characters (a pasted newline, a tab) never enter a one-line field.
  for (size_t i = 0; i < typed.size();) {
    size_t n = utf8::CharLength(typed, i);
    auto c = static_cast<unsigned char>(typed[i]);
    if (!(n == 1 && (c < 0x20 || c == 0x7F))) next.append(typed.substr(i, n));
    i += n;
  }
  SetText(next);
}

void InputField::Backspace() {
  if (!CanEdit()) return;
  std::string next = text_;
  if (utf8::PopBack(next)) SetText(next);
}

void InputField::Submit() {
  if (focused_) DeactivateInputField();
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable() || readOnly) return;
  focused_ = true;
  focusTime_ = Time::unscaledTime();
  if (Engine* e = Engine::Current()) {
    UiModule& ui = e->GetModule<UiModule>();
    if (ui.selected() != gameObject()) ui.SetSelected(gameObject());
    ui.NotifyTextInput(true);
  }
  RefreshDisplay();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  if (Engine* e = Engine::Current())
    if (UiModule* ui = e->FindModule<UiModule>()) {
      ui->NotifyTextInput(false);
      if (ui->selected() == gameObject()) ui->SetSelected(nullptr);
    }
  RefreshDisplay();
  onEndEdit.Invoke(text_);
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Start() {
  Selectable::Start();
  text_ = Limited(text_);
  RefreshDisplay();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!focused_) return;
  if (Engine* e = Engine::Current()) {
    UiModule::TextInput in = e->GetModule<UiModule>().textInput();
    for (int i = 0; i < in.backspaces; ++i) Backspace();
    Type(in.typed);
    if (in.submit) Submit();
  }
  RefreshDisplay();
}

void InputField::RefreshDisplay() {
  bool empty = text_.empty();
  if (Text* p = placeholder.Get()) p->set_enabled(empty && !focused_);
  Text* t = textComponent.Get();
  if (!t) return;
  std::string shown = text_;
  if (focused_ && caretBlinkRate > 0) {
    double phase = (Time::unscaledTime() - focusTime_) * caretBlinkRate;
    if (phase - std::floor(phase) < 0.5) shown += "|";
  } else if (focused_) {
    shown += "|";
  }
  t->text = std::move(shown);
}

}  // namespace engine
