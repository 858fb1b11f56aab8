/*
 * Answers questions about the game and its machine, reading the language from the environment, and
 * passes a quit request to the current engine.
 */
#include "platform/host/application.h"

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/data_folder.h"

namespace engine {

std::string Application::productName() { return "Threefold"; }

std::string Application::version() { return THREEFOLD_VERSION; }

std::string Application::persistentDataPath() { return DataFolder().string(); }

std::string Application::LanguageFromLocale(std::string_view locale) {
  // Cuts off territory, encoding and modifier: "PT_br" becomes "pt". Without a separator, end is
  // npos and substr keeps the whole value.
  const size_t end = locale.find_first_of("_.@");
  std::string_view lang = locale.substr(0, end);
  std::string out;
  for (char c : lang) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') return "en";
    out += c;
  }
  // "C" and "POSIX" are no language; real codes have two or three letters.
  if (out.size() < 2 || out.size() > 3) return "en";
  return out;
}

std::string Application::systemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    // The first non-empty variable decides, even if it names no language: LC_ALL "C" gives "en"
    // although LANG may be "ru_RU".
    if (v && *v) return LanguageFromLocale(v);
  }
  return "en";
}

void Application::Quit() {
  if (Engine* eng = Engine::Current()) {
    eng->RequestQuit();
  } else {
    Log::Warning("Application.Quit: no running engine");
  }
}

}  // namespace engine
