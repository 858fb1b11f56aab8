// Feeds arbitrary bytes to the intro dialog's table parser: it never crashes, and every line it
// keeps is a non-empty text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cards/dialog_lines.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetStderr(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : game::ParseDialogLines(text, "fuzz"))
    if (line.empty()) std::abort();
  return 0;
}
