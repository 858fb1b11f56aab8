/*
 * Splits UTF-8 text into characters for counting, cutting and decoding. CharLength decides where a
 * character ends, and the other public functions step by it, so they agree on the boundaries even
 * in malformed text.
 */
#include "platform/ui/utf8.h"

#include <cstdint>

namespace engine::utf8 {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t CharLength(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  uint32_t cp = 0;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    n = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 1;
  }
  // A sequence cut off by the end of the text counts as one byte, which also keeps the reads below
  // inside s.
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(cc)) return 1;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // The bytes C0 80 decode to 0, below kMin[2] = 0x80, so each of them counts alone.
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
  return n;
}

char32_t DecodeAt(std::string_view s, size_t i, size_t* len) {
  size_t n = CharLength(s, i);
  if (len) *len = n;
  if (n == 0) return 0;
  const auto c = static_cast<unsigned char>(s[i]);
  // Length 1 means either ASCII or a malformed byte; the top bit tells them apart.
  if (n == 1) return c < 0x80 ? c : 0xFFFD;
  static constexpr unsigned char kLead[5] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t cp = c & kLead[n];
  for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

size_t Length(std::string_view s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); i += CharLength(s, i)) ++count;
  return count;
}

std::string_view Prefix(std::string_view s, size_t count) {
  size_t i = 0;
  for (size_t k = 0; k < count && i < s.size(); ++k) i += CharLength(s, i);
  return s.substr(0, i);
}

size_t ByteOffset(std::string_view s, size_t index) { return Prefix(s, index).size(); }

bool PopBack(std::string& s) {
  if (s.empty()) return false;
  // Walk forward so a malformed tail is removed one byte at a time, as it was counted.
  size_t i = 0, last = 0;
  while (i < s.size()) {
    last = i;
    i += CharLength(s, i);
  }
  // For "a" and a two-byte letter, last goes 0, 1, so one byte is left.
  s.erase(last);
  return true;
}

}  // namespace engine::utf8
