/*
 * Edits a UTF-8 string at a caret counted in characters, converting to a byte offset only where
 * the string is cut or extended. Each change to the text is followed by a fresh character count
 * and then a clamp of the caret, which keeps the caret within the length. Insert filters and
 * limits what is typed; SetText applies only the limit.
 */
#include "platform/ui/text_edit.h"

#include <algorithm>

#include "platform/ui/utf8.h"

namespace engine {

size_t TextEdit::caretByte() const { return utf8::ByteOffset(text_, caret_); }

void TextEdit::SetLimit(size_t characters) {
  limit_ = characters;
  // A copy is passed because SetText takes a view and assigns to text_, which the view would
  // otherwise point into.
  SetText(std::string(text_));
}

void TextEdit::SetText(std::string_view t) {
  if (limit_ > 0) t = utf8::Prefix(t, limit_);
  text_.assign(t);
  length_ = utf8::Length(text_);
  caret_ = std::min(caret_, length_);
}

void TextEdit::SetCaret(size_t characters) { caret_ = std::min(characters, length_); }

bool TextEdit::Insert(std::string_view typed) {
  std::string add;
  size_t added = 0;
  for (size_t i = 0; i < typed.size();) {
    const size_t n = utf8::CharLength(typed, i);
    const auto c = static_cast<unsigned char>(typed[i]);
    // Neither control characters nor bytes that are no character (n == 1 past ASCII) enter.
    const bool skip = n == 1 && (c < 0x20 || c >= 0x7F);
    if (!skip) {
      // Counts what was accepted so far: with a limit of 5 and 3 characters present, typing "abc"
      // adds "ab".
      if (limit_ > 0 && length_ + added >= limit_) break;
      add.append(typed.substr(i, n));
      ++added;
    }
    i += n;
  }
  if (add.empty()) return false;
  text_.insert(caretByte(), add);
  // Counted again: a malformed byte already in the text may join the typed text into one character.
  const size_t before = utf8::Length(std::string_view(text_).substr(0, caretByte() + add.size()));
  length_ = utf8::Length(text_);
  caret_ = std::min(before, length_);
  return true;
}

bool TextEdit::Backspace() {
  if (caret_ == 0) return false;
  const size_t from = utf8::ByteOffset(text_, caret_ - 1);
  // The caret moves only after this, since caretByte must still give the end of the removed
  // character.
  text_.erase(from, caretByte() - from);
  length_ = utf8::Length(text_);
  caret_ = std::min(caret_ - 1, length_);
  return true;
}

bool TextEdit::Delete() {
  if (caret_ >= length_) return false;
  const size_t at = caretByte();
  // The caret keeps its place, as the following text moves up to it.
  text_.erase(at, utf8::CharLength(text_, at));
  length_ = utf8::Length(text_);
  caret_ = std::min(caret_, length_);
  return true;
}

}  // namespace engine
