// The text table "My/lang": one entry per line, key=Chinese=English. A table line cannot hold a
// line feed, so a backslash followed by "n" in a key or a text stands for one.
//
// The table comes from outside the code, so its parser is forgiving: a line with fewer than three
// fields (or an empty key) is skipped with a log line, a trailing "\r" (a table saved with CRLF
// line ends) is dropped, a fourth field is ignored, and when a key repeats the last line wins.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace game {

struct LangTable {
  std::map<std::string, std::string, std::less<>> zh, en;
};

LangTable ParseLangTable(std::string_view text);

}  // namespace game
