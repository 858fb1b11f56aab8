// The score server's reader of application/x-www-form-urlencoded bodies. It is strict, because
// every byte comes from outside: a malformed percent escape, a field without "=", a repeated
// name, too many fields or an over-long name or value refuse the whole body. "+" reads as a space.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scoreserver {

struct FormLimits {
  size_t maxFields = 32;
  size_t maxNameBytes = 32;
  size_t maxValueBytes = 4096;
};

class Form {
 public:
  // nullopt when the body breaks any rule above; `error` then says which.
  static std::optional<Form> Parse(std::string_view body, const FormLimits& limits = {}, std::string* error = nullptr);
  // The value of a field, or nullopt when the form has none.
  std::optional<std::string_view> Get(std::string_view name) const;
  size_t size() const { return fields_.size(); }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);
// The number of UTF-16 code units the (valid UTF-8) text takes, as a phone's text field counts.
size_t Utf16Length(std::string_view text);

}  // namespace scoreserver
