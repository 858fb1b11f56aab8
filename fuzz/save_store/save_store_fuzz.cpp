// Loads bytes as the save store's persisted text into its 200-slot table and reads every entry
// back with each typed read (text, int, float, bool, 2- and 3-vectors). The table written back must
// load to the same entries in the same order, and a read of a key that is not there must give the
// default.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "save/player_prefs_file.h"

namespace {

using game::ParametrFile;
using game::PlayerPrefsFile;

std::vector<std::pair<std::string, std::string>> Entries() {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const ParametrFile& slot : ParametrFile::variables)
    if (!slot.IsEmpty()) entries.emplace_back(slot.name, slot.value);
  return entries;
}

void Load(std::string_view text) {
  PlayerPrefsFile::ResetStatics();
  PlayerPrefsFile::isLoaded = true;  // the table comes from the text, not from the engine's store
  PlayerPrefsFile::ParseText(text, ParametrFile::variables);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderr(false), true);
  (void)quiet;
  Load({reinterpret_cast<const char*>(data), size});
  const auto loaded = Entries();
  if (loaded.size() > ParametrFile::kLength) std::abort();

  for (const auto& entry : loaded) {
    const std::string& name = entry.first;
    if (!PlayerPrefsFile::HasKey(name)) std::abort();
    // Reads go by the first entry of a name; numbers are always finite.
    const std::string first = PlayerPrefsFile::GetString(name);
    (void)PlayerPrefsFile::GetInt(name, 7);
    if (!std::isfinite(PlayerPrefsFile::GetFloat(name, 7))) std::abort();
    const bool readsTrue = PlayerPrefsFile::GetBool(name, true), readsFalse = PlayerPrefsFile::GetBool(name, false);
    if (readsTrue != (first != "false") || readsFalse != (first == "true")) std::abort();
    const engine::Vector2 v2 = PlayerPrefsFile::GetVector2(name, {1, 2});
    const engine::Vector3 v3 = PlayerPrefsFile::GetVector3(name, {1, 2, 3});
    for (float c : {v2.x, v2.y, v3.x, v3.y, v3.z})
      if (!std::isfinite(c)) std::abort();
  }
  std::string missing = "missing";
  while (PlayerPrefsFile::HasKey(missing)) missing += '_';
  if (PlayerPrefsFile::GetBool(missing, true) != true || PlayerPrefsFile::GetInt(missing, 5) != 5 ||
      PlayerPrefsFile::GetFloat(missing, 5) != 5 || PlayerPrefsFile::GetString(missing, "d") != "d")
    std::abort();

  Load(PlayerPrefsFile::BuildText());
  if (Entries() != loaded) std::abort();
  return 0;
}
