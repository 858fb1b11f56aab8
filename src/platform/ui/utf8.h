// UTF-8 helpers for text widgets: lengths and cuts counted in characters (code points), never in
// bytes, so a limit or a backspace never splits a Cyrillic or CJK character in two. A byte that
// does not start a valid sequence counts as one character of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Bytes taken by the character that starts at s[i] (1 for a malformed byte).
size_t CharLength(std::string_view s, size_t i);
// The code point that starts at s[i] (U+FFFD for a malformed byte); its length goes to *len.
char32_t DecodeAt(std::string_view s, size_t i, size_t* len = nullptr);
// Number of characters.
size_t Length(std::string_view s);
// The first `count` characters.
std::string_view Prefix(std::string_view s, size_t count);
// Removes the last character; false when s was empty.
bool PopBack(std::string& s);
// The byte offset where character `index` starts (s.size() past the end).
size_t ByteOffset(std::string_view s, size_t index);

}  // namespace engine::utf8
