// PrefsStore: the engine's persistent key/value store (int, float, string) as an engine module.
// It is an in-memory map loaded from "prefs.dat" in the user data folder the first time it is
// used, written back by Flush() and, when something changed, when the engine shuts down. So a
// second engine reading the same folder sees what the first one flushed, like a restarted game.
//
// A missing file starts empty with a warning; a damaged (see prefs_format.h) or unreadable one
// starts empty with a warning and is kept aside as "prefs.dat.damaged". Saving writes a temp file and renames
// it over the old one (atomic_file.h), so a crash mid-flush keeps the last good file.
// Most code uses the engine::Prefs functions (prefs.h), which reach the current engine's store.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/module.h"
#include "platform/prefs/prefs_format.h"

namespace engine {

class PrefsStore : public Module {
 public:
  static constexpr const char* kFileName = "prefs.dat";

  PrefsStore() = default;
  ~PrefsStore() override;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A getter on a missing key or a key of another type returns the default.
  int GetInt(std::string_view key, int def = 0);
  float GetFloat(std::string_view key, float def = 0);
  std::string GetString(std::string_view key, std::string_view def = "");
  // A setter replaces the value and the type.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the store if it changed since the last save. False (with a log line) on failure; the
  // changes then stay pending and are tried again by the next Flush.
  bool Flush();

  // The file this store loads from and saves to (empty when there is no data folder).
  const std::filesystem::path& filePath();

 private:
  void EnsureLoaded();
  void Set(std::string_view key, PrefsValue value);
  const PrefsValue* Find(std::string_view key);

  bool loaded_ = false;
  bool dirty_ = false;
  std::filesystem::path file_;
  PrefsMap map_;
};

}  // namespace engine
