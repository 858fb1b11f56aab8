// Application: facts about the running game and the machine it runs on (name, version, data
// folder, the user's language) and the way to ask the game to end.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Application {
 public:
  static std::string productName();
  static std::string version();
  // The folder for saved files (also where the preferences live); see platform/prefs/data_folder.h.
  static std::string persistentDataPath();
  // Two- or three-letter language code from LC_ALL, LC_MESSAGES or LANG (first non-empty):
  // "ru_RU.UTF-8" -> "ru"; "C", "POSIX", unset or malformed -> "en".
  static std::string systemLanguage();
  static bool isMobilePlatform() { return false; }
  // Asks the current engine to stop after this frame.
  static void Quit();

  // The language code of one locale value, as systemLanguage() reads it.
  static std::string LanguageFromLocale(std::string_view locale);
};

}  // namespace engine
