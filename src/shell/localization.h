// LocalizationManager: the Chinese/English text switch. The text table "My/lang" holds one entry
// per line, key=Chinese=English; GetValue looks a key up in the table of the chosen language. The
// chosen language is the "lang" preference, so it survives restarts.
// The table's format and its parser: shell/lang_table.h.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/statics.h"
#include "shell/lang_table.h"

namespace game {

class LocalizationManager {
 public:
  static constexpr const char* chinese = "zh";
  static constexpr const char* english = "en";
  static constexpr const char* kTableResource = "My/lang";

  std::string language = chinese;

  // Created on first use: reads the table and the stored language (or the channel's default).
  static LocalizationManager& GetInstance();
  void setLang(const std::string& lan);
  // The text of `key` in the current language; "" when the table has no such key.
  std::string GetValue(std::string_view key) const;
  // A line the game code writes in Chinese (a character's speech from a stage table), in the
  // current language: the English text of the table entry with that Chinese text, or the line
  // itself when the language is Chinese or no entry has it.
  std::string Translate(const std::string& chineseText) const;
  // A text a scene writes in its own language (the zombie mode's scenes are written in Russian):
  // the table entry keyed by that very text, in the current language; otherwise as Translate.
  std::string SceneText(const std::string& text) const;

  // The language a start without a stored choice uses for a channel.
  static std::string DefaultLanguageFor(const std::string& channel);
  // Forgets the instance (tests; a new engine has a new preference store).
  static void ResetStatics();
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  LangTable table_;
  std::map<std::string, std::string, std::less<>> keyOfChinese_;
};

// Shorthand for LocalizationManager::GetInstance().GetValue(key).
std::string Tr(std::string_view key);

}  // namespace game
