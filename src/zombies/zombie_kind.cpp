/*
 * Turns JSON text into zombie kinds. LoadZombieKinds reads the list file, builds a path from each
 * listed name and passes the text it finds to ParseZombieKind, which reads field by field through
 * small helpers that answer a fallback when a key is absent or holds the wrong type. Text that is
 * not an object yields no kind, while a bad field costs only that field, so one broken asset
 * leaves the rest of the list usable.
 */
#include "zombies/zombie_kind.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/anim/controller_cache.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace game {

namespace {
using json = nlohmann::json;

// A value outside lo to hi gives the fallback and is not clamped: with the limits 1 to 1000 and
// the fallback 10, a health of 5000 becomes 10.
float Number(const json& j, const char* key, float fallback, float lo, float hi) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number() || !std::isfinite(it->get<double>())) return fallback;
  const double v = it->get<double>();
  return v < lo || v > hi ? fallback : static_cast<float>(v);
}

std::string Text(const json& j, const char* key, std::string fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool Flag(const json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::vector<engine::Color> Colors(const json& j, const char* key) {
  std::vector<engine::Color> out;
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return out;
  for (const json& c : *it) {
    if (!c.is_array() || c.size() < 3) continue;
    // Alpha starts at 1, so an entry of three numbers is opaque. Components are clamped to 0 to 1,
    // but one that is not a finite number drops the whole entry.
    float v[4] = {1, 1, 1, 1};
    bool ok = true;
    for (size_t i = 0; i < 4 && i < c.size(); ++i) {
      if (!c[i].is_number() || !std::isfinite(c[i].get<double>()))
        ok = false;
      else
        v[i] = std::clamp(static_cast<float>(c[i].get<double>()), 0.0f, 1.0f);
    }
    if (ok) out.push_back({v[0], v[1], v[2], v[3]});
  }
  return out;
}

// Only plain names: a skin or a sound set is a folder name, never a path.
bool PlainName(const std::string& s) {
  if (s.empty() || s.size() > 32) return false;
  // The cast is needed because isalnum is undefined for negative char values, which bytes above
  // 127 can be.
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}
}  // namespace

std::optional<ZombieKind> ParseZombieKind(std::string_view text, std::string_view what) {
  // With exceptions off, malformed text gives a discarded value, which is no object and so takes
  // the branch below.
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) {
    engine::Log::Warning("Zombie kind " + std::string(what) + " is not a JSON object and is skipped");
    return std::nullopt;
  }
  const bool person = Flag(j, "person", false);
  ZombieKind kind;
  kind.person = person;
  kind.character = person ? std::make_shared<AlivePersonCharacter>() : std::make_shared<ZombieCharacteristic>();
  ZombieCharacteristic& c = *kind.character;
  c.name = Text(j, "name", std::string(what));
  // The cast drops the fraction, so 12.7 becomes 12; the lower limit of 1 keeps the result above
  // zero.
  c.health = static_cast<int>(Number(j, "health", 10, 1, 1000));
  c.damageStrike = Number(j, "damageStrike", 1, 0, 100);
  c.slide = {Number(j, "slideX", 0, 0, 5), Number(j, "slideY", 0, 0, 5)};
  c.colorsBody = Colors(j, "colorsBody");
  c.colorsLegs = Colors(j, "colorsLegs");
  c.damageSkin = Flag(j, "damageSkin", true);
  if (auto it = j.find("animationStart"); it != j.end() && it->is_array())
    for (const json& s : *it)
      if (s.is_string()) c.animationStart.push_back(s.get<std::string>());
  const std::string controller = Text(j, "controller", "zombies/zombie.json");
  if (engine::Resources::IsValidPath(controller)) c.animatorController = engine::ControllerCache::Load(controller);
  if (!c.animatorController)
    engine::Log::Warning("Zombie kind " + c.name + ": controller " + controller + " could not be loaded");
  const std::string skin = Text(j, "skin", kind.skin), sounds = Text(j, "sounds", kind.sounds);
  if (PlainName(skin))
    kind.skin = skin;
  else
    engine::Log::Warning("Zombie kind " + c.name + ": skin '" + skin + "' is not a folder name; skin1 is used");
  if (PlainName(sounds)) kind.sounds = sounds;
  kind.speed = Number(j, "speed", 1, 0, 20);
  kind.scaleSpeed = Number(j, "scaleSpeed", 1, 0, 4);
  kind.runner = Flag(j, "runner", false);
  return kind;
}

std::vector<ZombieKind> LoadZombieKinds() {
  std::vector<ZombieKind> out;
  const auto list = engine::Resources::LoadText("zombies/kinds/kinds.json");
  // Without the file j is a null value, so a missing list and a malformed one end in the same
  // warning.
  const json j = list ? json::parse(*list, nullptr, false) : json();
  if (!j.is_array()) {
    engine::Log::Warning("Zombie kinds: zombies/kinds/kinds.json is missing or not a list");
    return out;
  }
  for (const json& entry : j) {
    // The name becomes part of a path, so it must pass the same test as a skin; other entries are
    // skipped without a warning.
    if (!entry.is_string() || !PlainName(entry.get<std::string>())) continue;
    const std::string path = "zombies/kinds/" + entry.get<std::string>() + ".json";
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
      engine::Log::Warning("Zombie kinds: " + path + " not found");
      continue;
    }
    if (auto kind = ParseZombieKind(*text, path)) out.push_back(std::move(*kind));
  }
  return out;
}

}  // namespace game
