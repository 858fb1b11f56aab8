// The zombie mode's save store: a table of 200 name/value slots kept in memory and persisted as
// one text under the engine preference key "cache" (see save_text.h for the text form). Reads and
// writes work on the table; only Save() persists it. The table is process-wide: it is loaded from
// the engine's preference store by the first operation and then kept for the whole process.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/statics.h"

namespace game {

// One slot of the table; an empty name marks a free slot.
struct ParametrFile {
  std::string name;
  std::string value;

  bool IsEmpty() const { return name.empty(); }
  // The entry as it is persisted: escaped name + delimiter + escaped value.
  std::string ToString() const;

  static constexpr size_t kLength = 200;
  // The table; its length never changes.
  static std::array<ParametrFile, kLength> variables;
  static inline const std::string StringTrue = "true";
  static inline const std::string StringFalse = "false";
  static inline const std::string delimiter = ":";
};
inline std::array<ParametrFile, ParametrFile::kLength> ParametrFile::variables{};

class PlayerPrefsFile {
 public:
  static inline bool isLoaded = false;
  // The engine preference key that holds the whole table.
  static constexpr const char* kPrefsKey = "cache";

  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetBool(std::string_view key, bool value);
  static void SetVector2(std::string_view key, engine::Vector2 value);
  static void SetVector3(std::string_view key, engine::Vector3 value);

  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  // A value that is not a number reads 0; only a missing key reads the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  // Only "true" and "false" count; anything else reads the default.
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static engine::Vector2 GetVector2(std::string_view key, engine::Vector2 defaultValue = {});
  static engine::Vector3 GetVector3(std::string_view key, engine::Vector3 defaultValue = {});

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Persists the table and flushes the engine's preference store. False (with an error line) when
  // the store could not be written to disk.
  static bool Save();

  // The persisted text of the current table.
  static std::string BuildText();
  // Fills `table` from a persisted text by the load rules (piece i goes to slot i; malformed pieces
  // leave their slot alone); returns the number of pieces the text has.
  static size_t ParseText(std::string_view text, std::array<ParametrFile, ParametrFile::kLength>& table);

  // Forgets the table as if the process had ended (tests simulate an app restart with it).
  static void ResetStatics();
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  static void EnsureLoaded();
};

}  // namespace game
