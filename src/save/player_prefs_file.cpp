/*
 * Keeps named text values in a fixed table in memory and stores the whole table as one string
 * under a single preferences key. The accessors load that string on first use through
 * EnsureLoaded, and the typed setters and getters convert to and from text on top of the same
 * table. Changes stay in memory until Save writes them out. A cleared slot has an empty name, so
 * an empty key is refused on writing and matches nothing on reading.
 */
#include "save/player_prefs_file.h"

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "save/save_text.h"

namespace game {

std::string ParametrFile::ToString() const { return save_text::Escape(name) + delimiter + save_text::Escape(value); }

// The next access reads the stored text again; changes not yet saved are lost.
void PlayerPrefsFile::ResetStatics() {
  isLoaded = false;
  ParametrFile::variables.fill({});
}

size_t PlayerPrefsFile::ParseText(std::string_view text, std::array<ParametrFile, ParametrFile::kLength>& table) {
  size_t count = 0;
  std::vector<save_text::Piece> pieces = save_text::Split(text, table.size(), &count);
  // A malformed piece leaves slot i as it was, so positions follow the text and gaps may remain.
  // Split receives the table size as its limit, and the loop relies on that to keep i in range.
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].wellFormed) table[i] = {std::move(pieces[i].name), std::move(pieces[i].value)};
  return count;
}

void PlayerPrefsFile::EnsureLoaded() {
  if (isLoaded) return;
  // Set before the key check, so a missing save also counts as loaded and is not looked up again.
  isLoaded = true;
  if (!engine::Prefs::HasKey(kPrefsKey)) {
    engine::Log::Info("未找到Cache");
    return;
  }
  size_t count = ParseText(engine::Prefs::GetString(kPrefsKey, ""), ParametrFile::variables);
  if (count >= ParametrFile::kLength)
    engine::Log::Warning("Exceeded maximum number of lines that can fit in ParametrFile.variables array");
}

void PlayerPrefsFile::SetString(std::string_view key, std::string_view value) {
  EnsureLoaded();
  if (key.empty()) {
    engine::Log::Error("PlayerPrefsFile: an empty key cannot be stored");
    return;
  }
  auto& table = ParametrFile::variables;
  // An existing entry is updated wherever it sits, so a key never gets a second, shadowing entry.
  for (auto& slot : table)
    if (slot.name == key) {
      slot.value = std::string(value);
      return;
    }
  for (auto& slot : table)
    if (slot.IsEmpty()) {
      slot = {std::string(key), std::string(value)};
      return;
    }
  engine::Log::Error("PlayerPrefsFile: the table is full, key not stored: " + std::string(key));
}

void PlayerPrefsFile::SetInt(std::string_view key, int value) { SetString(key, save_text::FormatInt(value)); }
void PlayerPrefsFile::SetFloat(std::string_view key, float value) { SetString(key, save_text::FormatFloat(value)); }
void PlayerPrefsFile::SetBool(std::string_view key, bool value) {
  SetString(key, value ? ParametrFile::StringTrue : ParametrFile::StringFalse);
}
void PlayerPrefsFile::SetVector2(std::string_view key, engine::Vector2 v) {
  SetString(key, save_text::FormatFloat(v.x) + "_" + save_text::FormatFloat(v.y));
}
void PlayerPrefsFile::SetVector3(std::string_view key, engine::Vector3 v) {
  SetString(key, save_text::FormatFloat(v.x) + "_" + save_text::FormatFloat(v.y) + "_" + save_text::FormatFloat(v.z));
}

namespace {
const ParametrFile* FindFirst(std::string_view key) {
  if (key.empty()) return nullptr;
  for (const auto& slot : ParametrFile::variables)
    if (slot.name == key) return &slot;
  return nullptr;
}

// The first entry named `key` whose value parses; 0 when entries exist but none parses.
template <class T, class Parse>
T ReadNumber(std::string_view key, T defaultValue, Parse parse) {
  bool found = false;
  for (const auto& slot : ParametrFile::variables) {
    if (key.empty() || slot.name != key) continue;
    found = true;
    if (auto v = parse(slot.value)) return *v;
  }
  // With a default of 5, a lone entry that does not parse gives 0; only a key with no entry gives
  // 5.
  return found ? T{} : defaultValue;
}

template <size_t N>
bool ReadComponents(std::string_view text, float (&out)[N]) {
  if (text.empty()) return false;
  auto parts = save_text::SplitOn(text, '_');
  // The count must match exactly, but a part that does not parse only zeroes itself: for two
  // components, "1_x" gives 1 and 0, while "1_2_3" is rejected.
  if (parts.size() != N) return false;
  for (size_t i = 0; i < N; ++i) out[i] = save_text::ParseFloat(parts[i]).value_or(0.0f);
  return true;
}
}  // namespace

std::string PlayerPrefsFile::GetString(std::string_view key, std::string_view defaultValue) {
  EnsureLoaded();
  const ParametrFile* p = FindFirst(key);
  return p ? p->value : std::string(defaultValue);
}

int PlayerPrefsFile::GetInt(std::string_view key, int defaultValue) {
  EnsureLoaded();
  return ReadNumber<int>(key, defaultValue, save_text::ParseInt);
}

float PlayerPrefsFile::GetFloat(std::string_view key, float defaultValue) {
  EnsureLoaded();
  return ReadNumber<float>(key, defaultValue, save_text::ParseFloat);
}

bool PlayerPrefsFile::GetBool(std::string_view key, bool defaultValue) {
  EnsureLoaded();
  const ParametrFile* p = FindFirst(key);
  if (!p) return defaultValue;
  if (p->value == ParametrFile::StringTrue) return true;
  if (p->value == ParametrFile::StringFalse) return false;
  // Text that is neither form gives the default, unlike the number getters, which give 0 for
  // unreadable text.
  return defaultValue;
}

engine::Vector2 PlayerPrefsFile::GetVector2(std::string_view key, engine::Vector2 defaultValue) {
  // Left unset because it is read only when ReadComponents has filled every element.
  float c[2];
  return ReadComponents(GetString(key, ""), c) ? engine::Vector2{c[0], c[1]} : defaultValue;
}

engine::Vector3 PlayerPrefsFile::GetVector3(std::string_view key, engine::Vector3 defaultValue) {
  float c[3];
  return ReadComponents(GetString(key, ""), c) ? engine::Vector3{c[0], c[1], c[2]} : defaultValue;
}

bool PlayerPrefsFile::HasKey(std::string_view key) {
  EnsureLoaded();
  return FindFirst(key) != nullptr;
}

void PlayerPrefsFile::DeleteKey(std::string_view key) {
  EnsureLoaded();
  if (key.empty()) return;
  // There is no early exit: loaded text may name a key twice, and a remaining entry would become
  // the one found.
  for (auto& slot : ParametrFile::variables)
    if (slot.name == key) slot = {};
}

void PlayerPrefsFile::DeleteAll() {
  // Needed although the table is cleared next: otherwise the first later access would load the
  // stored text back in.
  EnsureLoaded();
  ParametrFile::variables.fill({});
}

std::string PlayerPrefsFile::BuildText() {
  std::string text;
  for (const auto& slot : ParametrFile::variables)
    if (!slot.IsEmpty()) text += slot.ToString() + ";";
  return text;
}

bool PlayerPrefsFile::Save() {
  // Without this, saving before any other access would replace the stored text with that of an
  // empty table.
  EnsureLoaded();
  engine::Log::Info("储存文件！");
  engine::Prefs::SetString(kPrefsKey, BuildText());
  if (!engine::Prefs::Flush()) {
    engine::Log::Error("PlayerPrefsFile: the save could not be written to the device");
    return false;
  }
  return true;
}

}  // namespace game
