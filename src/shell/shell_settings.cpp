/*
 * Reads the settings file once, on first use, and keeps the result for the rest of the run. Get
 * fills a local value from the file, lets the environment override the channel, and then stores
 * it; ResetStatics makes the next Get read again.
 */
#include "shell/shell_settings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace game {

namespace {
std::optional<ShellSettings>& Loaded() {
  static std::optional<ShellSettings> settings;
  return settings;
}
// Copies a non-empty string and otherwise leaves the field untouched, so an absent key, a number
// or "" keeps the earlier value.
void Take(const nlohmann::json& j, const char* key, std::string& field) {
  auto it = j.find(key);
  if (it != j.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) field = it->get<std::string>();
}
}  // namespace

bool ShellSettings::Parse(const std::string& text, ShellSettings& out) {
  // Exceptions are switched off here; malformed text yields a discarded value, tested below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  Take(j, "customerServiceEmail", out.customerServiceEmail);
  Take(j, "holderName", out.holderName);
  Take(j, "rewardNodeObject", out.rewardNodeObject);
  Take(j, "channel", out.channel);
  return true;
}

const ShellSettings& ShellSettings::Get() {
  auto& loaded = Loaded();
  if (!loaded) {
    ShellSettings s;
    auto text = engine::Resources::LoadText("settings/shell.json");
    if (!text || !Parse(*text, s))
      engine::Log::Warning("ShellSettings: settings/shell.json unreadable, its values stay empty");
    // Comes after parsing so that it wins over the file; an empty variable counts as unset.
    if (const char* env = std::getenv("THREEFOLD_CHANNEL"); env && *env) s.channel = env;
    // Stored even after a failed read, so the warning is not repeated on each call.
    loaded = std::move(s);
  }
  return *loaded;
}

void ShellSettings::ResetStatics() { Loaded().reset(); }

}  // namespace game
