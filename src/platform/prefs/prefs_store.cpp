/*
 * Keeps the preferences in a map that is loaded from disk on first use and written back whole by
 * Flush. Readers go through Find and writers through Set or the delete calls, all of which run
 * EnsureLoaded first, so a change always lands on top of the saved content. Changes only mark the
 * store dirty; the disk is touched again when Flush is called or when the store is destroyed with
 * changes pending.
 */
#include "platform/prefs/prefs_store.h"

#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/atomic_file.h"
#include "platform/prefs/data_folder.h"

namespace engine {
namespace {

// The rename replaces a file already kept under that name, so only the latest damaged one remains.
void MoveAside(const std::filesystem::path& file) {
  std::filesystem::path aside = file.string() + ".damaged";
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    Log::Error("Prefs: cannot move damaged file " + file.string() + " aside: " + ec.message());
  } else {
    Log::Warning("Prefs: damaged preferences file kept as " + aside.string());
  }
}

std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  std::vector<uint8_t> bytes;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.insert(bytes.end(), chunk, chunk + in.gcount());
  // Reaching the end sets eof and fail but not bad, so this catches real read errors only. An
  // empty file gives an empty vector, which ParsePrefs then refuses as too short.
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

PrefsStore::~PrefsStore() {
  // Flush would load the file first, which is pointless for a store that was never used.
  if (!dirty_) return;
  try {
    Flush();
  } catch (...) {
    // Nothing may escape the engine's shutdown; Flush has logged what it could.
  }
}

const std::filesystem::path& PrefsStore::filePath() {
  EnsureLoaded();
  return file_;
}

void PrefsStore::EnsureLoaded() {
  if (loaded_) return;
  // Set before the attempt, so a missing or damaged file is dealt with and logged once, not on
  // each access.
  loaded_ = true;
  const std::filesystem::path folder = DataFolder();
  // Returning here leaves file_ empty, which Flush reads as having nowhere to save.
  if (folder.empty()) {
    Log::Warning("Prefs: no data folder, preferences are kept in memory only");
    return;
  }
  file_ = folder / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    Log::Warning("Prefs: no preferences file at " + file_.string() + ", starting empty");
    return;
  }
  if (auto bytes = ReadFile(file_)) {
    if (auto parsed = ParsePrefs(*bytes)) {
      map_ = std::move(*parsed);
      return;
    }
    Log::Warning("Prefs: preferences file " + file_.string() + " is damaged, starting empty");
  } else {
    Log::Warning("Prefs: cannot read " + file_.string() + ", starting empty");
  }
  // Out of the way, so the next save cannot destroy what may still be recovered by hand.
  MoveAside(file_);
}

// The result points into the map and is good only until that entry is erased; the getters copy the
// value out at once.
const PrefsValue* PrefsStore::Find(std::string_view key) {
  EnsureLoaded();
  auto it = map_.find(key);
  return it == map_.end() ? nullptr : &it->second;
}

void PrefsStore::Set(std::string_view key, PrefsValue value) {
  EnsureLoaded();
  auto it = map_.find(key);
  if (it == map_.end()) {
    map_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  dirty_ = true;
}

int PrefsStore::GetInt(std::string_view key, int def) {
  const PrefsValue* v = Find(key);
  // A value of another type counts as missing: after SetFloat("a", 1), GetInt("a", 7) gives 7.
  const auto* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) {
  const PrefsValue* v = Find(key);
  const auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) {
  const PrefsValue* v = Find(key);
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(def);
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, PrefsValue(std::in_place_type<int32_t>, value)); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, PrefsValue(std::in_place_type<float>, value)); }
void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Set(key, PrefsValue(std::in_place_type<std::string>, value));
}

bool PrefsStore::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PrefsStore::DeleteKey(std::string_view key) {
  EnsureLoaded();
  auto it = map_.find(key);
  // Deleting an absent key leaves the store clean, so it causes no write.
  if (it == map_.end()) return;
  map_.erase(it);
  dirty_ = true;
}

void PrefsStore::DeleteAll() {
  EnsureLoaded();
  if (map_.empty()) return;
  map_.clear();
  dirty_ = true;
}

bool PrefsStore::Flush() {
  EnsureLoaded();
  if (!dirty_) return true;
  if (file_.empty()) {
    Log::Error("Prefs: cannot save preferences: no data folder");
    return false;
  }
  std::error_code ec;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) {
    Log::Error("Prefs: cannot save preferences: cannot create " + file_.parent_path().string() + ": " + ec.message());
    return false;
  }
  const std::vector<uint8_t> bytes = SerializePrefs(map_);
  std::string error;
  if (!WriteFileAtomically(file_, bytes, error)) {
    Log::Error("Prefs: cannot save preferences: " + error);
    return false;
  }
  // Cleared only after a successful write: a failed save stays pending for the next Flush or the
  // destructor.
  dirty_ = false;
  return true;
}

}  // namespace engine
