// engine::Prefs: the preference store of the current engine (see prefs_store.h for how it loads,
// saves and survives damage). Without a current engine the getters return their defaults, the
// setters do nothing and Flush() is false, each with a log line.
#pragma once

#include <string>
#include <string_view>

namespace engine::Prefs {

int GetInt(std::string_view key, int def = 0);
float GetFloat(std::string_view key, float def = 0);
std::string GetString(std::string_view key, std::string_view def = "");
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
bool Flush();

}  // namespace engine::Prefs
