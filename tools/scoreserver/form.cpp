/*
 * Splits a form body into decoded name and value pairs, and checks and measures UTF-8 text.
 * Form::Parse cuts the body at each "&" and each piece at its first "=", decodes both halves, and
 * asks Get about the fields stored so far to find repeats. Decoding yields raw bytes, so a caller
 * that needs text has to run IsValidUtf8 on the value itself.
 */
#include "form.h"

#include <algorithm>
#include <cstdint>

namespace scoreserver {

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
std::optional<std::string> Decode(std::string_view s, size_t maxBytes) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '+') {
      c = ' ';
    } else if (c == '%') {
      // Two digits must follow: in "%41" i + 2 is 2, below the size 3, while "%4" is refused here.
      if (i + 2 >= s.size()) return std::nullopt;
      const int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    // The limit counts decoded bytes, so "%41" takes one, and a text of exactly maxBytes still
    // passes.
    if (out.size() >= maxBytes) return std::nullopt;
    out += c;
  }
  return out;
}
bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}
}  // namespace

std::optional<Form> Form::Parse(std::string_view body, const FormLimits& limits, std::string* error) {
  Form form;
  // An empty body is a form without fields; the loop below would see one nameless piece and refuse
  // it.
  if (body.empty()) return form;
  size_t start = 0;
  // After a closing "&" start equals the size, and the loop runs once more on an empty piece, so
  // "a=1&" is refused.
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(start, end - start);
    const size_t eq = pair.find('=');
    if (eq == std::string_view::npos || eq == 0) {
      Fail(error, "a field without a name or \"=\"");
      return std::nullopt;
    }
    auto name = Decode(pair.substr(0, eq), limits.maxNameBytes);
    auto value = Decode(pair.substr(eq + 1), limits.maxValueBytes);
    if (!name || !value) {
      Fail(error, "a bad escape or an over-long field");
      return std::nullopt;
    }
    // Names are compared after decoding, so "a=1&%61=2" counts as a repeat.
    if (form.Get(*name)) {
      Fail(error, "a repeated field");
      return std::nullopt;
    }
    if (form.fields_.size() >= limits.maxFields) {
      Fail(error, "too many fields");
      return std::nullopt;
    }
    form.fields_.emplace_back(std::move(*name), std::move(*value));
    if (end == body.size()) break;
    start = end + 1;
  }
  return form;
}

std::optional<std::string_view> Form::Get(std::string_view name) const {
  auto it = std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) { return f.first == name; });
  if (it == fields_.end()) return std::nullopt;
  // The view points into the form's own string and must not outlive the Form.
  return std::string_view(it->second);
}

bool IsValidUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    size_t len;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Indexed by len: the lowest code point that needs that many bytes. The bytes C0 80 decode to
    // 0, below 0x80, and are refused as overlong.
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

size_t Utf16Length(std::string_view text) {
  size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    // Four-byte sequences hold the code points above U+FFFF, which UTF-16 writes as a surrogate
    // pair.
    units += (c & 0xF8) == 0xF0 ? 2 : 1;
  }
  return units;
}

}  // namespace scoreserver
