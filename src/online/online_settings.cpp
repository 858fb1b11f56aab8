/*
 * Builds the score server settings on first use and keeps them for the process. Get starts from
 * the struct's defaults, lets Parse lay the file's values over them, and applies the environment
 * last so that it wins. ResetStatics drops the kept copy, and the next Get reads everything again.
 */
#include "online/online_settings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "platform/core/log.h"
#include "platform/host/application.h"
#include "platform/resources/resources.h"

namespace game {

namespace {
// The optional is empty until the first Get, which is how Get tells "not read yet" from settings
// that hold only defaults.
std::optional<OnlineSettings>& Loaded() {
  static std::optional<OnlineSettings> settings;
  return settings;
}
// Refuses NaN, infinity, zero and negatives; 600 itself is still accepted.
bool UsableTimeout(double t) { return std::isfinite(t) && t > 0 && t <= 600; }
}  // namespace

bool OnlineSettings::Parse(const std::string& text, OnlineSettings& out) {
  // The false argument turns off exceptions, so broken JSON comes back as a discarded value and is
  // tested below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  for (auto [key, field] : {std::pair{"scoreUrl", &out.scoreUrl}, std::pair{"tableUrl", &out.tableUrl}}) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string())
      *field = it->get<std::string>();
    else if (it != j.end())
      engine::Log::Warning(std::string("OnlineSettings: ") + key + " is not a text");
  }
  if (auto it = j.find("scoreSecret"); it != j.end()) {
    if (it->is_number_integer())
      out.scoreSecret = it->get<int64_t>();
    else
      engine::Log::Warning("OnlineSettings: scoreSecret is not a whole number");
  }
  if (auto it = j.find("requestTimeoutSeconds"); it != j.end()) {
    if (it->is_number() && UsableTimeout(it->get<double>()))
      out.requestTimeoutSeconds = it->get<double>();
    else
      engine::Log::Warning("OnlineSettings: requestTimeoutSeconds must be a number of seconds up to 600");
  }
  return true;
}

void OnlineSettings::ApplyEnvironment(OnlineSettings& out) {
  auto env = [](const char* name) -> std::optional<std::string_view> {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset, so it cannot blank a value from the file.
    if (!v || !*v) return std::nullopt;
    return std::string_view(v);
  };
  if (auto v = env("THREEFOLD_SCORE_URL")) out.scoreUrl = std::string(*v);
  if (auto v = env("THREEFOLD_TABLE_URL")) out.tableUrl = std::string(*v);
  if (auto v = env("THREEFOLD_SCORE_SECRET")) {
    int64_t s = 0;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), s);
    // from_chars stops at the first character it cannot use: "12x" yields 12 with end before the
    // x, so the whole text must be consumed to count.
    if (ec == std::errc() && end == v->data() + v->size())
      out.scoreSecret = s;
    else
      engine::Log::Warning("OnlineSettings: THREEFOLD_SCORE_SECRET is not a whole number; ignored");
  }
  if (auto v = env("THREEFOLD_HTTP_TIMEOUT")) {
    char* end = nullptr;
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string text(*v);
    const double t = std::strtod(text.c_str(), &end);
    if (end && !*end && UsableTimeout(t))
      out.requestTimeoutSeconds = t;
    else
      engine::Log::Warning("OnlineSettings: THREEFOLD_HTTP_TIMEOUT is not a number of seconds up to 600; ignored");
  }
}

const OnlineSettings& OnlineSettings::Get() {
  auto& loaded = Loaded();
  if (!loaded) {
    OnlineSettings s;
    auto text = engine::Resources::LoadText("settings/online.json");
    // A failed read is not fatal: the overrides still apply, and the result is kept, so the file
    // is not tried again on each call.
    if (!text || !Parse(*text, s)) engine::Log::Warning("OnlineSettings: settings/online.json unreadable");
    ApplyEnvironment(s);
    loaded = std::move(s);
  }
  return *loaded;
}

void OnlineSettings::ResetStatics() { Loaded().reset(); }

bool RussianSpeaking() {
  const std::string lang = engine::Application::systemLanguage();
  return lang == "ru" || lang == "uk" || lang == "be";
}

}  // namespace game
