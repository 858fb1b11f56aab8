// The zombies left per room in the save's number form ("3,0,12"), kept apart from the mode so the
// parser can be built and fuzzed on its own.
#include "run/zombies_in_room.h"
#include "save/save_text.h"

namespace game {

std::string ZombiesInRoom::currentNum() {
  std::string text;
  for (size_t i = 0; i < leftTotal.size(); ++i) {
    if (i) text += separator;
    text += std::to_string(leftTotal[i]);
  }
  return text;
}

void ZombiesInRoom::set_currentNum(std::string_view text) {
  if (text.empty()) {
    leftTotal.clear();
    return;
  }
  auto pieces = save_text::SplitOn(text, separator);
  std::vector<int> list(pieces.size(), 0);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].empty()) break;
    list[i] = save_text::ParseInt(pieces[i]).value_or(0);
  }
  leftTotal = std::move(list);
}

}  // namespace game
