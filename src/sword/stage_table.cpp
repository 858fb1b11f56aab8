/*
 * Turns the course's JSON text into sections and endings, checking each value before it is kept.
 * Load reads the text and passes it to Parse, which hands each section to ParseSection, and that
 * reads its numbers through Number. Bad entries are logged and dropped one by one, while a missing
 * file, broken JSON or a lack of usable sections leads to Fallback. Callers therefore get at least
 * one section with at least one block.
 */
#include "sword/stage_table.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace game {

namespace {

using nlohmann::json;

// Course coordinates are kept to a sane range so one bad number cannot make a huge shape.
constexpr float kLimit = 1000;

// An absent key counts as success and leaves `out` at its default; false means the key is there
// but is no number or is out of range, and `out` is untouched then too. So a block with only "x":
// 5 becomes x 5, y 0, w 1, h 1.
bool Number(const json& j, const char* key, float& out, float lo, float hi) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number()) return false;
  const double v = it->get<double>();
  if (!std::isfinite(v) || v < lo || v > hi) return false;
  out = static_cast<float>(v);
  return true;
}

void Warn(const std::string& source, const std::string& what) {
  engine::Log::Warning("StageTable: " + source + ": " + what + " skipped");
}

StageSection ParseSection(const json& j, const std::string& source, size_t index) {
  StageSection s;
  const std::string at = "section " + std::to_string(index);
  // A missing list and one that is not an array both give null and are passed over without a
  // warning. The pointer refers into `j`.
  auto list = [&](const char* key) -> const json* {
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? &*it : nullptr;
  };
  if (const json* blocks = list("blocks"))
    for (const json& b : *blocks) {
      StageBlock v;
      // The object test must come first: find() on any other JSON value reports no such key, so
      // Number would accept it and a default block would appear. One bad number drops the whole
      // block.
      if (!b.is_object() || !Number(b, "x", v.x, -kLimit, kLimit) || !Number(b, "y", v.y, -kLimit, kLimit) ||
          !Number(b, "w", v.w, 0.05f, kLimit) || !Number(b, "h", v.h, 0.05f, kLimit)) {
        Warn(source, at + " block");
        continue;
      }
      s.blocks.push_back(v);
    }
  if (const json* bars = list("pendulums"))
    for (const json& b : *bars) {
      StagePendulum v;
      if (!b.is_object() || !Number(b, "x", v.x, -kLimit, kLimit) || !Number(b, "y", v.y, -kLimit, kLimit) ||
          !Number(b, "length", v.length, 0.5f, 30) || !Number(b, "width", v.width, 0.05f, 5) ||
          !Number(b, "speed", v.speed, 0, 1000) || !Number(b, "swing", v.swing, 0, 170)) {
        Warn(source, at + " pendulum");
        continue;
      }
      s.pendulums.push_back(v);
    }
  if (const json* points = list("checkpoints"))
    for (const json& c : *points) {
      StageCheckpoint v;
      if (!c.is_object() || !Number(c, "x", v.x, -kLimit, kLimit) || !Number(c, "y", v.y, -kLimit, kLimit)) {
        Warn(source, at + " checkpoint");
        continue;
      }
      s.checkpoints.push_back(v);
    }
  return s;
}

}  // namespace

StageTable StageTable::Fallback() {
  StageTable t;
  StageSection flat;
  // The block runs from x = -2 to 32 with its top at -3 + 3 = 0, so the floor reaches 2 units past
  // both ends of the section.
  flat.blocks.push_back({-2, -3, 34, 3});
  flat.checkpoints.push_back({3, 1});
  t.sections.push_back(flat);
  t.endings.push_back({"……", 2});
  return t;
}

StageTable StageTable::Parse(const std::string& text, const std::string& source) {
  StageTable t;
  // The last argument turns exceptions off, so broken text comes back as a discarded value, which
  // the next test catches.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Warning("StageTable: " + source + " is not a JSON object; one flat section instead");
    return Fallback();
  }
  if (auto it = j.find("sections"); it != j.end() && it->is_array()) {
    for (const json& s : *it) {
      if (!s.is_object()) {
        Warn(source, "section " + std::to_string(t.sections.size()));
        continue;
      }
      // The index counts the sections kept so far, not the place in the file: if the first entry
      // is skipped, the second is logged as section 0 too.
      StageSection section = ParseSection(s, source, t.sections.size());
      // A section needs at least one valid block; its pendulums and checkpoints alone do not keep
      // it.
      if (section.blocks.empty()) {
        Warn(source, "section " + std::to_string(t.sections.size()) + " without blocks");
        continue;
      }
      t.sections.push_back(std::move(section));
    }
  }
  if (auto it = j.find("endings"); it != j.end() && it->is_array())
    for (const json& e : *it) {
      StageEnding v;
      // "dialog" must be a string. "eye" may be absent, which keeps 1, but if present it must be a
      // whole number from 0 to 16, so 1.5 drops the ending.
      auto d = e.is_object() ? e.find("dialog") : e.end();
      auto eye = e.is_object() ? e.find("eye") : e.end();
      if (!e.is_object() || d == e.end() || !d->is_string() ||
          (eye != e.end() && (!eye->is_number_integer() || eye->get<int64_t>() < 0 || eye->get<int64_t>() > 16))) {
        Warn(source, "ending " + std::to_string(t.endings.size()));
        continue;
      }
      v.dialog = d->get<std::string>();
      if (eye != e.end()) v.eye = static_cast<int>(eye->get<int64_t>());
      t.endings.push_back(std::move(v));
    }
  // The fallback replaces the whole table, including endings that were read successfully.
  if (t.sections.empty()) {
    engine::Log::Warning("StageTable: " + source + " has no usable section; one flat section instead");
    return Fallback();
  }
  return t;
}

StageTable StageTable::Load() {
  constexpr const char* kPath = "sword/stages.json";
  auto text = engine::Resources::LoadText(kPath);
  if (!text) {
    engine::Log::Warning(std::string("StageTable: ") + kPath + " missing; one flat section instead");
    return Fallback();
  }
  return Parse(*text, kPath);
}

}  // namespace game
