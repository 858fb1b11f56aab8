// Feeds arbitrary bytes to the text table parser. Whatever it keeps must be a well-formed entry:
// a non-empty key without "=" or line feeds, in both dictionaries, with texts without "=".
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/lang_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const game::LangTable t = game::ParseLangTable({reinterpret_cast<const char*>(data), size});
  if (t.zh.size() != t.en.size()) std::abort();
  for (const auto& [key, zh] : t.zh) {
    if (key.empty() || key.find_first_of("=\n") != std::string::npos) std::abort();
    if (!t.en.contains(key)) std::abort();
    if (zh.find('=') != std::string::npos) std::abort();
  }
  for (const auto& [key, en] : t.en)
    if (en.find('=') != std::string::npos) std::abort();
  return 0;
}
