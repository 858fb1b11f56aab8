/*
 * Turns the dialog's JSON text into a list of lines, answering damaged input with a warning that
 * carries `name`.
 */
#include "cards/dialog_lines.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace game {

std::vector<std::string> ParseDialogLines(const std::string& json, const std::string& name) {
  std::vector<std::string> lines;
  // The last argument turns parse exceptions off, so a syntax error comes back as a discarded
  // value for the next test.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Warning("Dialog: " + name + " is not a JSON object");
    return lines;
  }
  auto it = doc.find("lines");
  if (it == doc.end() || !it->is_array()) {
    engine::Log::Warning("Dialog: " + name + " has no \"lines\" list");
    return lines;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& line = (*it)[i];
    // The type test must come first, since get_ref throws on a value that is not a string. Skipped
    // entries leave no gap: ["a", 5, "b"] gives two lines.
    if (line.is_string() && !line.get_ref<const std::string&>().empty())
      lines.push_back(line.get<std::string>());
    else
      engine::Log::Warning("Dialog: " + name + " line " + std::to_string(i) + " is not a text; skipped");
  }
  return lines;
}

}  // namespace game
