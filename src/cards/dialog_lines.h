// The intro dialog's lines, read from their JSON table: {"lines": ["...", ...]}.
#pragma once

#include <string>
#include <vector>

namespace game {

// A damaged table or entry logs a warning and is skipped; the result may be empty (the duel then
// starts at once).
std::vector<std::string> ParseDialogLines(const std::string& json, const std::string& name);

}  // namespace game
