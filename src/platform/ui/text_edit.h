// TextEdit: one line of UTF-8 text with a caret, edited the way a keyboard does it. Typing inserts
// at the caret, Backspace and Delete remove the character before or after it, Left and Right move
// it by one character, Home and End to the ends. The caret counts characters (code points), so
// no edit ever splits a multi-byte character. Control characters (a pasted newline, a tab) and
// bytes that are no character never enter the line by typing, and a limit caps its characters. An input field keeps
// one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class TextEdit {
 public:
  const std::string& text() const { return text_; }
  // Characters before the caret.
  size_t caret() const { return caret_; }
  // Bytes before the caret.
  size_t caretByte() const;
  size_t length() const { return length_; }

  // 0: no limit. Applies to the next edits and cuts the text now.
  void SetLimit(size_t characters);
  // Replaces the text (cut to the limit); the caret stays where it was, or at the new end.
  void SetText(std::string_view t);
  void SetCaret(size_t characters);

  // Each returns true when the text changed.
  bool Insert(std::string_view typed);
  bool Backspace();
  bool Delete();
  void Left() { SetCaret(caret_ > 0 ? caret_ - 1 : 0); }
  void Right() { SetCaret(caret_ + 1); }
  void Home() { caret_ = 0; }
  void End() { caret_ = length_; }

 private:
  std::string text_;
  size_t caret_ = 0, length_ = 0, limit_ = 0;
};

}  // namespace engine
