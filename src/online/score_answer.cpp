/*
 * Turns raw server replies into values the forms and tables can use, without throwing on malformed
 * JSON. ReadSubmitAnswer checks transport, then status, then the marker, and the first failure
 * decides the text. ReadTableAnswer rejects a body of the wrong shape but merely drops bad entries
 * inside a good one.
 */
#include "online/score_answer.h"

#include <nlohmann/json.hpp>

namespace game {

SubmitAnswer ReadSubmitAnswer(const engine::HttpResponse& response) {
  static constexpr std::string_view kMarker = "players:";
  SubmitAnswer out;
  if (!response.transportOk) {
    out.text = response.error.empty() ? "transfer failed" : response.error;
    return out;
  }
  if (response.status < 200 || response.status >= 300) {
    out.text = "HTTP status " + std::to_string(response.status);
    return out;
  }
  if (response.body.find(kMarker) == std::string::npos) {
    out.text = "answer without \"players:\"";
    return out;
  }
  std::string rest;
  std::string_view body = response.body;
  // Copies the text before each marker and moves the view past it; the append below adds the tail.
  // "players:added" gives an empty piece, then "added".
  for (size_t at; (at = body.find(kMarker)) != std::string_view::npos; body.remove_prefix(at + kMarker.size()))
    rest.append(body.substr(0, at));
  rest.append(body);
  out.kind = rest.find("added") != std::string::npos ? SubmitAnswer::Kind::Added : SubmitAnswer::Kind::Refused;
  out.text = std::move(rest);
  return out;
}

std::optional<std::vector<PlayerElement>> ReadTableAnswer(std::string_view body, int amount) {
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  auto players = j.find("players");
  if (players == j.end() || !players->is_array()) return std::nullopt;
  std::vector<PlayerElement> out;
  for (const auto& p : *players) {
    // Counts kept rows, so skipped entries do not use up the limit; an amount of zero or less
    // gives an empty table.
    if (static_cast<int>(out.size()) >= amount) break;
    if (!p.is_object()) continue;
    auto name = p.find("name"), scores = p.find("scores"), position = p.find("position");
    if (name == p.end() || !name->is_string() || scores == p.end() || !scores->is_number_integer()) continue;
    PlayerElement e;
    e.name = name->get<std::string>();
    const auto s = scores->get<int64_t>();
    if (s < 0 || s > INT32_MAX) continue;
    e.scores = static_cast<int>(s);
    // Without a usable position the row takes its place among the kept ones: after two kept rows
    // and one skipped, the next gets 3.
    e.position = static_cast<int>(out.size()) + 1;
    if (position != p.end() && position->is_number_integer()) {
      const auto v = position->get<int64_t>();
      if (v >= 1 && v <= INT32_MAX) e.position = static_cast<int>(v);
    }
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace game
