#include "run/game_result.h"

#include <cstdlib>

#include "run/simple_localisation.h"
#include "save/save_text.h"

namespace game {

void GameResult::SetLengthParameters(int length) { parameters.assign(static_cast<size_t>(std::max(0, length)), {}); }

void GameResult::ResetAll() { parameters.assign(parameters.size(), {}); }

void GameResult::ResetParametr(std::string_view name) {
  for (auto& p : parameters)
    if (p.name == name) {
      p = {};
      return;
    }
}

void GameResult::SetParametr(std::string_view name, std::string_view value, std::string_view unit) {
  for (auto& p : parameters)
    if (p.name.empty() || p.name == name) {
      p = {std::string(name), std::string(value), std::string(unit)};
      return;
    }
}

void GameResult::SetParametr(std::string_view id, int value, std::string_view unit) {
  SetParametr(id, save_text::FormatInt(value), unit);
}

void GameResult::SetParametr(std::string_view id, float value, std::string_view unit) {
  SetParametr(id, save_text::FormatFloat(value), unit);
}

const GameResult::ParameterOfResult* GameResult::Find(std::string_view name) {
  for (auto& p : parameters)
    if (!p.name.empty() && p.name == name) return &p;
  return nullptr;
}

std::string GameResult::FullTime(int seconds, bool russian) {
  std::string text;
  int hours = seconds / 3600;
  int rest = seconds;
  if (std::abs(rest) >= 3600) {
    rest -= hours * 3600;
    text += std::to_string(hours) + (russian ? " 小时. " : " h. ");
  }
  int minutes = rest / 60;
  if (std::abs(rest) >= 60) {
    rest -= minutes * 60;
    text += std::to_string(minutes) + (russian ? " 分钟. " : " min. ");
  }
  if (rest != 0 && hours == 0) text += std::to_string(rest) + (russian ? " 秒." : " sec.");
  return text;
}

std::string GameResult::FullTime(int seconds) { return FullTime(seconds, SimpleLocalisation::isRussia()); }

}  // namespace game
