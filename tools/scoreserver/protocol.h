// The score protocol as the server checks it. A submission is a form of the fields
//   game, version, player, name, scores, time_game, hash, russian, data, hash_data
// signed by the two hashes
//   hash      = MD5(game + version + decimal(time_game + scores + S))
//   hash_data = MD5(game + version + data)
// over UTF-8 bytes, with S the secret addend the game and the server share. CheckSubmission
// checks every field and both hashes; the answer text is "players:added" or "players:<reason>",
// and no reason ever contains "added". A table request is the form
//   game, version, days, version_comp, amount, russian
// answered with JSON (see README.md).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "form.h"

namespace scoreserver {

struct Submission {
  std::string game, version, player, name, data;
  int scores = 0;
  int64_t timeGame = 0;
  bool russian = false;
};

struct SubmissionCheck {
  std::optional<Submission> accepted;
  std::string reason;  // when refused
};

SubmissionCheck CheckSubmission(const Form& form, int64_t secret);

struct TableQuery {
  std::string game;
  int days = 0;     // 0: all time
  int amount = 10;  // 1..100
};
// nullopt when the form does not name a valid game or gives bad numbers.
std::optional<TableQuery> ParseTableQuery(const Form& form, std::string* reason = nullptr);

// The answer texts.
inline constexpr std::string_view kAnswerPrefix = "players:";
std::string Answer(std::string_view reasonOrAdded);

// Whole-text decimal parse into [min, max]; nullopt otherwise.
std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max);

}  // namespace scoreserver
