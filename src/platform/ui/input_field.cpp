/*
 * Turns key actions and presses into edits of edit_, then copies the result to the text component,
 * the placeholder and the caret bar. While focused, Update() hands each key action to a method
 * such as Type() or MoveLeft(), which checks CanEdit() and ends in Edited(). Edited() restarts the
 * blink, refreshes the display and only then notifies listeners. Focus is tied to the UI module's
 * selection, so state_.focused changes before the module is told.
 */
#include "platform/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/utf8.h"

namespace engine {

// characterLimit is a public field that can change at any time, so it is handed over again before
// typing and before setting text.
void InputField::ApplyLimit() { edit_.SetLimit(characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0); }

void InputField::SetTextWithoutNotify(std::string_view t) {
  ApplyLimit();
  edit_.SetText(t);
  if (!state_.focused) edit_.End();
  RefreshDisplay();
}

void InputField::SetText(std::string_view t) {
  // Compares stored texts, after the limit has been applied: a longer string that is cut back to
  // the same text doesn't notify.
  const std::string before = edit_.text();
  SetTextWithoutNotify(t);
  if (edit_.text() != before) onValueChanged.Invoke(edit_.text());
}

void InputField::SetCaretPosition(size_t characters) {
  edit_.SetCaret(characters);
  Edited(false);
}

bool InputField::CanEdit() const { return state_.focused && !readOnly && IsInteractable(); }

// After every key: the caret shows at once and the text follows it.
void InputField::Edited(bool changed) {
  state_.since = Time::unscaledTime();
  RefreshDisplay();
  if (changed) onValueChanged.Invoke(edit_.text());
}

void InputField::Type(std::string_view typed) {
  if (!CanEdit() || typed.empty()) return;
  ApplyLimit();
  Edited(edit_.Insert(typed));
}

void InputField::Backspace() {
  if (CanEdit()) Edited(edit_.Backspace());
}

void InputField::DeleteForward() {
  if (CanEdit()) Edited(edit_.Delete());
}

void InputField::MoveLeft() {
  if (!CanEdit()) return;
  edit_.Left();
  Edited(false);
}

void InputField::MoveRight() {
  if (!CanEdit()) return;
  edit_.Right();
  Edited(false);
}

void InputField::MoveHome() {
  if (!CanEdit()) return;
  edit_.Home();
  Edited(false);
}

void InputField::MoveEnd() {
  if (!CanEdit()) return;
  edit_.End();
  Edited(false);
}

void InputField::Submit() {
  if (state_.focused) DeactivateInputField();
}

void InputField::ActivateInputField() {
  // The focused test also ends the recursion if SetSelected() below leads back here through
  // OnSelect().
  if (state_.focused || !IsInteractable() || readOnly) return;
  state_.focused = true;
  state_.since = Time::unscaledTime();
  edit_.End();
  if (Engine* e = Engine::Current()) {
    UiModule& ui = e->GetModule<UiModule>();
    if (ui.selected() != gameObject()) ui.SetSelected(gameObject());
    ui.NotifyTextInput(true);
  }
  RefreshDisplay();
}

void InputField::DeactivateInputField() {
  if (!state_.focused) return;
  // Cleared before the module is told, so a nested OnDeselect() returns at once and onEndEdit
  // fires once per edit.
  state_.focused = false;
  if (Engine* e = Engine::Current())
    if (UiModule* ui = e->FindModule<UiModule>()) {
      ui->NotifyTextInput(false);
      if (ui->selected() == gameObject()) ui->SetSelected(nullptr);
    }
  RefreshDisplay();
  onEndEdit.Invoke(edit_.text());
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  Text* t = textComponent.Get();
  Engine* eng = Engine::Current();
  UiModule* ui = eng ? eng->FindModule<UiModule>() : nullptr;
  RectTransform* rt = t ? t->rectTransform() : nullptr;
  Vector2 local;
  if (!CanEdit() || !ui || !rt || !ui->ScreenToLocal(t->transform(), e.position, local)) return;
  // The determinant is an area factor, so its root is the length scale: doubling both axes gives
  // 4, then 2.
  const float scale = std::sqrt(std::fabs(ui->LocalToScreen(t->transform()).Determinant()));
  // No scroll term is needed, because the text object itself is slid and its local space moves
  // with it.
  const float x = local.x - rt->rect().x;
  const std::string& s = edit_.text();
  // Measures the prefix up to each character boundary. With boundaries at 0, 10 and 20, x = 14
  // gives distances 14, 4 and 6, so the caret goes to 1; a tie keeps the earlier one.
  size_t best = 0;
  float bestDistance = std::fabs(x);
  for (size_t i = 1; i <= edit_.length(); ++i) {
    const float d = std::fabs(x - t->LineWidth(std::string_view(s).substr(0, utf8::ByteOffset(s, i)), scale));
    if (d >= bestDistance) continue;
    bestDistance = d;
    best = i;
  }
  edit_.SetCaret(best);
  Edited(false);
}

void InputField::Start() {
  Selectable::Start();
  ApplyLimit();
  RefreshDisplay();
}

void InputField::OnDisable() {
  // Ends the edit first, so onEndEdit still fires for a field disabled while being edited.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!state_.focused) return;
  if (Engine* e = Engine::Current()) {
    using Kind = UiModule::KeyAction::Kind;
    // A copy: an edit may end the field's focus, and a listener may change the UI.
    const std::vector<UiModule::KeyAction> keys = e->GetModule<UiModule>().keyActions();
    for (const UiModule::KeyAction& k : keys) {
      // Keys left over after the edit has ended are dropped.
      if (!state_.focused) break;
      switch (k.kind) {
        case Kind::Type:
          Type(k.text);
          break;
        case Kind::Backspace:
          Backspace();
          break;
        case Kind::Delete:
          DeleteForward();
          break;
        case Kind::Left:
          MoveLeft();
          break;
        case Kind::Right:
          MoveRight();
          break;
        case Kind::Home:
          MoveHome();
          break;
        case Kind::End:
          MoveEnd();
          break;
        case Kind::Submit:
          Submit();
          break;
        default:
          break;
      }
    }
  }
  // Needed even in a frame without keys, since the blink depends on time alone.
  RefreshDisplay();
}

void InputField::RefreshDisplay() {
  if (Text* p = placeholder.Get()) p->set_enabled(edit_.text().empty() && !state_.focused);
  Text* t = textComponent.Get();
  if (!t) return;
  t->text = edit_.text();
  KeepCaretInView(*t);
  if (Graphic* c = caret.Get()) {
    bool on = state_.focused;
    if (on && caretBlinkRate > 0) {
      // At 0.85 blinks a second a cycle lasts about 1.18 s, with the bar shown for the first half.
      // A rate of 0 or less keeps it steady.
      const double phase = (Time::unscaledTime() - state_.since) * caretBlinkRate;
      on = phase - std::floor(phase) < 0.5;
    }
    c->set_enabled(on);
  }
}

// Slides the text so the caret stays inside the visible width, and puts the caret bar there.
void InputField::KeepCaretInView(Text& t) {
  RectTransform* textRt = t.rectTransform();
  if (!textRt) return;
  float scale = 1;
  if (Engine* e = Engine::Current())
    if (UiModule* ui = e->FindModule<UiModule>())
      scale = std::sqrt(std::fabs(ui->LocalToScreen(t.transform()).Determinant()));
  // Written as a negated test so that NaN falls back to 1 as well.
  if (!(scale > 1e-4f) || !std::isfinite(scale)) scale = 1;
  RectTransform* caretRt = caret ? caret->rectTransform() : nullptr;
  const float caretWidth = caretRt ? caretRt->sizeDelta.x : 0;
  // Leaves room for the bar, so it still fits inside the area at the far right.
  const float visible = std::max(0.0f, textRt->rect().width - caretWidth);
  const std::string& s = edit_.text();
  const float caretX = t.LineWidth(std::string_view(s).substr(0, edit_.caretByte()), scale);
  float& scroll = state_.scroll;
  if (!state_.focused) {
    scroll = 0;
  } else {
    // With 100 visible and the caret at 130, scroll becomes 30; moving the caret back to 20 then
    // makes it 20.
    if (caretX - scroll > visible) scroll = caretX - visible;
    if (caretX < scroll) scroll = caretX;
    // No empty room at the right while there is hidden text at the left.
    const float full = t.LineWidth(s, scale);
    // With 100 visible, deleting down to a full width of 110 cuts a scroll of 30 to 10; text that
    // fits gives 0.
    scroll = std::clamp(scroll, 0.0f, std::max(0.0f, full - visible));
  }
  textRt->anchoredPosition.x = -scroll;
  if (caretRt) caretRt->anchoredPosition.x = caretX - scroll;
}

}  // namespace engine
