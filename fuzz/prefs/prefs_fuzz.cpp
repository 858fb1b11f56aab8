// Feeds arbitrary bytes to the preferences file parser (built with its checksum check off, so the
// fuzzer reaches the structure). Whatever it accepts must write back to the very same bytes but
// the checksum (the format has one encoding per store) and parse again to a store of that size.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/prefs/prefs_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parsed = engine::ParsePrefs({data, size});
  if (!parsed) return 0;
  const std::vector<uint8_t> again = engine::SerializePrefs(*parsed);
  if (again.size() != size || std::memcmp(again.data(), data, size - 4) != 0) std::abort();
  auto reparsed = engine::ParsePrefs(again);
  if (!reparsed || reparsed->size() != parsed->size()) std::abort();
  return 0;
}
