/*
 * Turns the weapons JSON into a WeaponTable that holds at least one weapon. Cartridges are parsed
 * before weapons, because a weapon is kept only if its cartridge is already in the table. Problems
 * are contained at the smallest level: a bad value leaves the field's default, a bad entry is
 * skipped, and a table without a usable weapon is replaced by the built-in pistol. Each warning
 * goes to the log, and the caller gets a table in all these cases.
 */
#include "player/weapon_table.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Reads checked fields from one JSON object. A getter writes to `out` only when the value passes,
// so whatever the caller put there beforehand is the default. The object is held by reference and
// must outlive the Reader; `where` names the entry in warnings.
class Reader {
 public:
  Reader(const Json& obj, std::string where) : obj_(obj), where_(std::move(where)) {}

  // Both bounds are inclusive, and whole numbers are accepted as well. A missing key is silent; a
  // wrong type or a value out of range is logged.
  void Float(const char* key, float& out, float lo, float hi) const {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < lo || v->get<double>() > hi) {
      Warn(key, "is not a number from " + Num(lo) + " to " + Num(hi));
      return;
    }
    out = static_cast<float>(v->get<double>());
  }
  void Int(const char* key, int& out, int lo, int hi) const {
    const Json* v = Find(key);
    if (!v) return;
    // A number written as 30.0 is a float to the JSON library and is refused here. The range is
    // tested as long long before narrowing, so 5000000000 is rejected instead of wrapping into an
    // int.
    if (!v->is_number_integer() || v->get<long long>() < lo || v->get<long long>() > hi) {
      Warn(key, "is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
      return;
    }
    out = static_cast<int>(v->get<long long>());
  }
  void Bool(const char* key, bool& out) const {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_boolean()) {
      Warn(key, "is not true or false");
      return;
    }
    out = v->get<bool>();
  }
  void String(const char* key, std::string& out) const {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_string()) {
      Warn(key, "is not a text");
      return;
    }
    out = v->get<std::string>();
  }
  // The pointer leads into the parsed document and is valid only as long as that is. A key with an
  // explicit null is still found, so the getters report it as a wrong type rather than treat it as
  // missing.
  const Json* Find(const char* key) const {
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }
  void Warn(const char* key, const std::string& what) const {
    engine::Log::Warning("Weapon table: " + where_ + " '" + key + "' " + what + "; the default is used");
  }

 private:
  static std::string Num(float v) {
    // to_string writes six decimals: 0.1 becomes "0.100000" and is cut to "0.1", while 90 becomes
    // "90." and then loses the point too.
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  const Json& obj_;
  std::string where_;
};

// The match is exact, including case. On false `out` is untouched, which lets EnumField keep the
// default. The overload is picked by the type of `out`, so a new enum needs its own ParseEnum
// before EnumField can read it.
bool ParseEnum(const std::string& text, CartridgeKind& out) {
  if (text == "bullet")
    out = CartridgeKind::Bullet;
  else if (text == "arrow")
    out = CartridgeKind::Arrow;
  else if (text == "fire")
    out = CartridgeKind::Fire;
  else if (text == "rocket")
    out = CartridgeKind::Rocket;
  else
    return false;
  return true;
}

bool ParseEnum(const std::string& text, ReloadKind& out) {
  if (text == "magazine")
    out = ReloadKind::Magazine;
  else if (text == "shells")
    out = ReloadKind::Shells;
  else if (text == "single")
    out = ReloadKind::Single;
  else if (text == "none")
    out = ReloadKind::None;
  else
    return false;
  return true;
}

bool ParseEnum(const std::string& text, ModeHit& out) {
  if (text == "FIRST")
    out = ModeHit::FIRST;
  else if (text == "RANDOM_ONCE")
    out = ModeHit::RANDOM_ONCE;
  else if (text == "RANDOM_FIRST")
    out = ModeHit::RANDOM_FIRST;
  else
    return false;
  return true;
}

template <class E>
void EnumField(const Reader& r, const char* key, E& out) {
  std::string text;
  if (!r.Find(key)) return;
  r.String(key, text);
  // A value that is not a string was already reported by String and leaves `text` empty, so it is
  // not reported a second time.
  if (!text.empty() && !ParseEnum(text, out)) r.Warn(key, "names no known kind ('" + text + "')");
}

CartridgeSpec ParseCartridge(const std::string& id, const Json& j) {
  CartridgeSpec c;
  c.id = id;
  const Reader r(j, "cartridge '" + id + "'");
  EnumField(r, "kind", c.kind);
  r.Int("bullets", c.bullets, 1, 64);
  r.Float("damage", c.damage, 0, 1e6f);
  r.Float("impulse", c.impulse, 0, 1e6f);
  r.Float("angleScatter", c.angleScatter, 0, 90);
  r.Float("evenlySpread", c.evenlySpread, 0, 1);
  r.Float("distance", c.distance, 0, 1e4f);
  r.Int("hitsMin", c.hitsMin, 1, 64);
  r.Int("hitsMax", c.hitsMax, 1, 64);
  r.Float("distHitsMin", c.distHitsMin, 0, 1e4f);
  r.Float("distHitsMax", c.distHitsMax, 0, 1e4f);
  EnumField(r, "modeHit", c.modeHit);
  r.Int("numArrows", c.numArrows, 1, 16);
  r.Float("speed", c.speed, 0.1f, 1000);
  r.Float("timerLive", c.timerLive, 0.05f, 60);
  r.Float("scaleGravity", c.scaleGravity, 0, 10);
  r.Float("timeTriggers", c.timeTriggers, 0, 10);
  r.Float("distHitArrow", c.distHitArrow, 0, 1e4f);
  r.Float("burnDamage", c.burnDamage, 0, 1e6f);
  if (const Json* mats = r.Find("materials")) {
    if (!mats->is_array()) {
      r.Warn("materials", "is not a list");
    } else {
      for (const Json& m : *mats) {
        if (!m.is_object()) continue;
        // A fresh factor for each entry, so scales left out fall back to the defaults and not to
        // the previous entry's values.
        MaterialFactor f;
        const Reader mr(m, "cartridge '" + id + "' material");
        mr.String("material", f.material);
        mr.Float("scaleFirst", f.scaleFirst, 0, 100);
        mr.Float("scaleThrough", f.scaleThrough, 0, 100);
        // A factor without a material name has nothing to apply to. Entries that name the same
        // material twice are both kept, in file order.
        if (f.material.empty())
          mr.Warn("material", "is missing; the entry is skipped");
        else
          c.materials.push_back(f);
      }
    }
  }
  return c;
}

// Order matters, as some defaults come from fields read earlier. For id "bow" with label "Hunter
// bow" and nothing else, storeName becomes "Hunter bow" and art stays "bow".
WeaponSpec ParseWeapon(const Json& j, const std::string& id) {
  WeaponSpec w;
  w.id = id;
  w.label = id;
  w.art = id;
  const Reader r(j, "weapon '" + id + "'");
  r.String("label", w.label);
  w.storeName = w.label;
  r.String("storeName", w.storeName);
  w.category = "other";
  r.String("category", w.category);
  r.Int("price", w.price, 0, 1000000);
  r.String("art", w.art);
  r.String("cartridge", w.cartridge);
  r.String("sound", w.sound);
  r.Bool("automat", w.automat);
  r.Int("shotsInMinute", w.shotsInMinute, 1, 6000);
  r.Int("magazine", w.magazine, 0, 1000);
  EnumField(r, "reload", w.reload);
  r.Bool("bolt", w.bolt);
  r.Int("addBulletsReload", w.addBulletsReload, 0, 1000);
  r.Int("stepAnimationShot", w.stepAnimationShot, 1, 100);
  r.Float("timeFreezeShot", w.timeFreezeShot, 0, 10);
  r.Float("recoilMax", w.recoilMax, 0, 90);
  r.Int("recoilSteps", w.recoilSteps, 1, 100);
  r.Float("recoilDecrease", w.recoilDecrease, 0, 10000);
  r.Float("shotDirection", w.shotDirection, 0, 45);
  r.Float("scaleAngleScatter", w.scaleAngleScatter, 0, 10);
  r.Float("delayBullet", w.delayBullet, 0, 5);
  r.Bool("laser", w.laser);
  r.String("shell", w.shell);
  r.Bool("dropMagazine", w.dropMagazine);
  r.Float("swingBody", w.swingBody, 0, 90);
  // These three lines make reload kind and magazine size agree, and their order counts. "single"
  // with magazine 0 becomes 1 and stays Single, while "shells" with magazine 0 ends as None.
  // Afterwards a magazine of 0 and ReloadKind::None go together.
  if (w.reload == ReloadKind::Single) w.magazine = 1;
  if (w.reload == ReloadKind::None) w.magazine = 0;
  if (w.magazine == 0) w.reload = ReloadKind::None;
  return w;
}

// Keeps the rule that a weapon's cartridge is in the same table; fields not set here keep their
// struct defaults.
WeaponTable Fallback() {
  WeaponTable t;
  CartridgeSpec c;
  c.id = "pistol_9mm";
  c.damage = 3;
  t.cartridges.push_back(c);
  WeaponSpec w;
  w.id = kDefaultWeaponId;
  w.label = "Pistol";
  w.art = kDefaultWeaponId;
  w.cartridge = c.id;
  w.sound = "sfx/weapons/pistol_shot.wav";
  t.weapons.push_back(w);
  return t;
}

}  // namespace

// Returns null for an unknown id. The pointer leads into the vector, so adding cartridges can
// invalidate it.
const CartridgeSpec* WeaponTable::FindCartridge(std::string_view id) const {
  for (const CartridgeSpec& c : cartridges)
    if (c.id == id) return &c;
  return nullptr;
}

const WeaponSpec* WeaponTable::FindWeapon(std::string_view id) const {
  for (const WeaponSpec& w : weapons)
    if (w.id == id) return &w;
  return nullptr;
}

WeaponTable ParseWeaponTable(std::string_view text) {
  // The last argument turns exceptions off: malformed text yields a discarded value, tested next.
  // The specs copy their strings, so neither `text` nor `root` is needed after the return.
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::Log::Warning("Weapon table: not a JSON object; only the pistol is available");
    return Fallback();
  }
  WeaponTable table;
  if (auto it = root.find("cartridges"); it != root.end() && it->is_object()) {
    for (auto c = it->begin(); c != it->end(); ++c) {
      if (!c->is_object()) {
        engine::Log::Warning("Weapon table: cartridge '" + c.key() + "' is not an object; skipped");
        continue;
      }
      table.cartridges.push_back(ParseCartridge(c.key(), *c));
    }
  }
  std::set<std::string> seen;
  if (auto it = root.find("weapons"); it != root.end() && it->is_array()) {
    for (const Json& j : *it) {
      if (!j.is_object()) continue;
      auto idIt = j.find("id");
      if (idIt == j.end() || !idIt->is_string() || idIt->get<std::string>().empty()) {
        engine::Log::Warning("Weapon table: a weapon without an id is skipped");
        continue;
      }
      const std::string id = idIt->get<std::string>();
      // insert reports false in `second` when the id is already in the set.
      if (!seen.insert(id).second) {
        engine::Log::Warning("Weapon table: weapon '" + id + "' is listed twice; the first stays");
        continue;
      }
      WeaponSpec w = ParseWeapon(j, id);
      if (!table.FindCartridge(w.cartridge)) {
        engine::Log::Warning("Weapon table: weapon '" + id + "' names an unknown cartridge '" + w.cartridge +
                             "'; skipped");
        continue;
      }
      table.weapons.push_back(std::move(w));
    }
  }
  // Cartridges that did parse are dropped here as well, since Fallback brings its own.
  if (table.weapons.empty()) {
    engine::Log::Warning("Weapon table: no usable weapon; only the pistol is available");
    return Fallback();
  }
  return table;
}

WeaponTable LoadWeaponTable() {
  const auto text = engine::Resources::LoadText("weapons/weapons.json");
  if (!text) {
    engine::Log::Warning("Weapon table: weapons/weapons.json not found; only the pistol is available");
    return Fallback();
  }
  return ParseWeaponTable(*text);
}

}  // namespace game
