// Feeds bytes to the shell settings parser ("settings/shell.json"). It must never crash; a text it
// refuses leaves the fallbacks untouched, and a field it takes is never emptied.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/shell_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::ShellSettings s{"fallback@mail", "fallback holder", "FallbackNode", "fallback channel"};
  const bool ok = game::ShellSettings::Parse(text, s);
  if (s.customerServiceEmail.empty() || s.holderName.empty() || s.rewardNodeObject.empty() || s.channel.empty())
    std::abort();
  if (!ok && (s.customerServiceEmail != "fallback@mail" || s.holderName != "fallback holder" ||
              s.rewardNodeObject != "FallbackNode" || s.channel != "fallback channel"))
    std::abort();
  game::ShellSettings again{"fallback@mail", "fallback holder", "FallbackNode", "fallback channel"};
  if (game::ShellSettings::Parse(text, again) != ok || again.customerServiceEmail != s.customerServiceEmail ||
      again.holderName != s.holderName || again.rewardNodeObject != s.rewardNodeObject || again.channel != s.channel)
    std::abort();
  return 0;
}
