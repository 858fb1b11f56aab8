// Feeds bytes to the save text parser as a stored "cache" text, and checks that every decoded name
// and value escapes back to a text that decodes to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "save/save_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t count = 0;
  auto pieces = game::save_text::Split(text, 200, &count);
  if (pieces.size() > 200 || pieces.size() > count) std::abort();
  for (const auto& p : pieces) {
    if (!p.wellFormed) continue;
    if (game::save_text::Unescape(game::save_text::Escape(p.name)) != p.name) std::abort();
    if (game::save_text::Unescape(game::save_text::Escape(p.value)) != p.value) std::abort();
    (void)game::save_text::ParseInt(p.value);
    (void)game::save_text::ParseFloat(p.value);
    (void)game::save_text::SplitOn(p.value, '_');
  }
  return 0;
}
