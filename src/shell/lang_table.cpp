#include "shell/lang_table.h"

#include "platform/core/log.h"

namespace game {

namespace {
// A backslash followed by "n" stands for a line feed.
std::string Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}
}  // namespace

LangTable ParseLangTable(std::string_view text) {
  LangTable t;
  int lineNo = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNo;
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t a = line.find('=');
    size_t b = a == std::string_view::npos ? a : line.find('=', a + 1);
    if (b == std::string_view::npos || a == 0) {
      if (!line.empty()) engine::Log::Warning("My/lang: line " + std::to_string(lineNo) + " skipped (needs key=zh=en)");
      continue;
    }
    // Only the first three fields count: an "=" inside the English text would otherwise cut it.
    size_t c = line.find('=', b + 1);
    std::string key = Unescape(line.substr(0, a));
    t.zh[key] = Unescape(line.substr(a + 1, b - a - 1));
    t.en[key] = Unescape(line.substr(b + 1, c == std::string_view::npos ? c : c - b - 1));
  }
  return t;
}

}  // namespace game
