#include "online/send_highscores.h"

#include <algorithm>

#include "online/highscores.h"
#include "save/save_text.h"

namespace game {

namespace {
std::string Clean(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  std::string out(s);
  std::replace(out.begin(), out.end(), ',', '.');
  return out;
}
}  // namespace

void SendHighscores::AddonInfo(std::string_view name, std::string_view value) {
  std::string n = Clean(name), v = Clean(value);
  if (n.empty() || v.empty()) return;
  addonInfoTemp += n + ": " + v + ",";
}

void SendHighscores::AddonInfo(std::string_view name, int value) { AddonInfo(name, save_text::FormatInt(value)); }

void SendHighscores::AddonInfo(std::string_view name, float value) { AddonInfo(name, save_text::FormatFloat(value)); }

void SendHighscores::AddonInfo(std::string_view name, std::string_view value, std::string_view remove) {
  if (value == remove) return;
  AddonInfo(name, value);
}

void SendHighscores::AddonInfo(std::string_view value) { addonInfoTemp += value; }

void SendHighscores::GameOver(int scores, std::string_view form) {
  idForm = std::string(form);
  Highscores::set_scores(scores);
  addonInfo = std::move(addonInfoTemp);
  addonInfoTemp.clear();
}

}  // namespace game
