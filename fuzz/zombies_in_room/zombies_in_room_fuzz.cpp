// Feeds bytes to the zombies-left-per-room text the run keeps in its save ("3,0,12"). Whatever is
// read must have one entry per piece and write back to a text that reads to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "run/zombies_in_room.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using game::ZombiesInRoom;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ZombiesInRoom::set_currentNum(text);
  const std::vector<int> read = ZombiesInRoom::leftTotal;
  size_t pieces = text.empty() ? 0 : 1;
  for (char c : text) pieces += c == ZombiesInRoom::separator;
  if (read.size() != pieces) std::abort();
  ZombiesInRoom::set_currentNum(ZombiesInRoom::currentNum());
  if (ZombiesInRoom::leftTotal != read) std::abort();
  return 0;
}
