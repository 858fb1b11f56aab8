// Arbitrary bytes as loaded text and as typing. The UI's UTF-8 reading must walk the whole text,
// agree with the font's own check (the same characters kept, the same bytes replaced), and a line
// edited with those bytes as keys must keep its caret on a character, its length right, its limit
// and, when it started valid, valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/render/font.h"
#include "platform/ui/text_edit.h"
#include "platform/ui/utf8.h"

namespace {

using namespace engine;

void Check(bool ok) {
  if (!ok) std::abort();
}

std::string Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// True when every character is a real one (no malformed byte).
bool CheckWalk(std::string_view s) {
  size_t chars = 0;
  bool valid = true;
  std::string expected;  // what the font should make of it
  for (size_t i = 0; i < s.size();) {
    size_t n = 0;
    const char32_t c = utf8::DecodeAt(s, i, &n);
    Check(n >= 1 && n <= 4 && i + n <= s.size() && n == utf8::CharLength(s, i));
    const auto b = static_cast<unsigned char>(s[i]);
    const bool malformed = n == 1 && b >= 0x80;
    if (malformed) {
      Check(c == 0xFFFD);
      valid = false;
      expected += "\xEF\xBF\xBD";
    } else {
      Check(Encode(c) == s.substr(i, n));
      if (c != 0) expected.append(s.substr(i, n));
    }
    Check(utf8::ByteOffset(s, chars) == i);
    ++chars;
    i += n;
  }
  Check(utf8::Length(s) == chars);
  Check(utf8::ByteOffset(s, chars) == s.size());
  Check(utf8::Prefix(s, chars) == s);
  Check(Font::SanitizeUtf8(s) == expected);
  std::string popped(s);
  if (!s.empty()) {
    Check(utf8::PopBack(popped));
    Check(utf8::Length(popped) + 1 == chars);
  }
  return valid;
}

void CheckEdit(const TextEdit& e, size_t limit, bool valid) {
  Check(e.length() == utf8::Length(e.text()));
  Check(e.caret() <= e.length());
  Check(e.caretByte() == utf8::ByteOffset(e.text(), e.caret()));
  if (limit > 0) Check(e.length() <= limit);
  if (valid) Check(CheckWalk(e.text()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  CheckWalk(all);
  if (size < 2) return 0;

  // The first byte picks the limit, the next half of the rest is the starting text, and the bytes
  // after it are keys: a key byte picks the action, a typing action takes the bytes that follow.
  const size_t limit = data[0] % 24;
  const size_t split = 1 + (size - 1) / 2;
  const std::string_view start = all.substr(1, split - 1);
  TextEdit e;
  e.SetLimit(limit);
  e.SetText(start);
  e.End();
  const bool startValid = CheckWalk(e.text());
  CheckEdit(e, limit, startValid);
  for (size_t i = split; i < size;) {
    const uint8_t key = data[i++];
    switch (key % 8) {
      case 0: {
        const size_t n = std::min<size_t>(key / 8 % 8, size - i);
        e.Insert(all.substr(i, n));
        i += n;
        break;
      }
      case 1: {
        const size_t caret = e.caret();
        Check(e.Backspace() == (caret > 0));
        break;
      }
      case 2:
        e.Delete();
        break;
      case 3:
        e.Left();
        break;
      case 4:
        e.Right();
        break;
      case 5:
        e.Home();
        Check(e.caret() == 0);
        break;
      case 6:
        e.End();
        Check(e.caret() == e.length());
        break;
      default:
        e.SetCaret(key / 8);
        break;
    }
    CheckEdit(e, limit, startValid);
  }
  return 0;
}
