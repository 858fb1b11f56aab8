/*
 * Decides whether a submitted form is a valid result, and reads what a table request asks for.
 * CheckSubmission tests the texts first, then the numbers, then the two MD5 signatures, and stops
 * at the first failure with its reason; ParseTableQuery works alike but has defaults for absent
 * numbers. Both read the form through Field and take numbers through ParseInteger, and nothing is
 * kept between calls.
 */
#include "protocol.h"

#include <cctype>
#include <charconv>

#include "platform/net/md5.h"

namespace scoreserver {

namespace {
bool IsGameName(std::string_view s) {
  if (s.empty() || s.size() > 32) return false;
  // As unsigned char, bytes above 0x7F stay in the range std::isalnum accepts; a negative value
  // would be undefined behaviour.
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
  return true;
}
// Printable UTF-8 without control characters.
bool IsCleanText(std::string_view s) {
  if (!IsValidUtf8(s)) return false;
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}
// A missing field reads as empty, so a check that refuses empty text refuses an absent field too.
// The view belongs to the form.
std::string_view Field(const Form& f, std::string_view name) { return f.Get(name).value_or(std::string_view{}); }
}  // namespace

std::string Answer(std::string_view reasonOrAdded) { return std::string(kAnswerPrefix) + std::string(reasonOrAdded); }

std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max) {
  int64_t v = 0;
  // The largest int64_t has 19 digits.
  if (text.empty() || text.size() > 19) return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character that does not fit, so the end test refuses "12a"; a
  // leading plus sign or space fails as well.
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return std::nullopt;
  return v;
}

SubmissionCheck CheckSubmission(const Form& form, int64_t secret) {
  SubmissionCheck out;
  auto refuse = [&](const char* reason) {
    out.reason = reason;
    return out;
  };
  Submission s;
  s.game = std::string(Field(form, "game"));
  s.version = std::string(Field(form, "version"));
  s.player = std::string(Field(form, "player"));
  s.name = std::string(Field(form, "name"));
  s.data = std::string(Field(form, "data"));
  if (!IsGameName(s.game)) return refuse("unknown game");
  if (s.version.empty() || s.version.size() > 32 || !IsCleanText(s.version)) return refuse("bad version");
  if (s.player.empty() || s.player.size() > 64 || !IsCleanText(s.player)) return refuse("bad player id");
  if (!IsCleanText(s.name)) return refuse("bad name");
  // Counted only after IsCleanText has accepted the bytes, as Utf16Length expects valid UTF-8.
  // Names of 3 to 32 units pass; a lone emoji from above U+FFFF counts as 2 and is too short.
  const size_t nameLength = Utf16Length(s.name);
  if (nameLength <= 2) return refuse("name too short");
  if (nameLength > 32) return refuse("name too long");
  if (s.data.size() > 2048 || !IsCleanText(s.data)) return refuse("bad data");
  auto scores = ParseInteger(Field(form, "scores"), 1, INT32_MAX);
  if (!scores) return refuse("score must be a number above 0");
  auto timeGame = ParseInteger(Field(form, "time_game"), 0, INT32_MAX);
  if (!timeGame) return refuse("bad play time");
  const std::string_view russian = Field(form, "russian");
  if (russian != "True" && russian != "False") return refuse("bad language flag");
  s.scores = static_cast<int>(*scores);
  s.timeGame = *timeGame;
  s.russian = russian == "True";
  // timeGame is 64 bits wide, so the whole sum is too; time and score at their limits already give
  // 4294967294. With time 120, score 500 and secret 7 the text is "627".
  const std::string sum = std::to_string(s.timeGame + s.scores + secret);
  if (Field(form, "hash") != engine::Md5Hex(s.game + s.version + sum)) return refuse("bad signature");
  if (Field(form, "hash_data") != engine::Md5Hex(s.game + s.version + s.data)) return refuse("bad data signature");
  out.accepted = std::move(s);
  return out;
}

std::optional<TableQuery> ParseTableQuery(const Form& form, std::string* reason) {
  TableQuery q;
  q.game = std::string(Field(form, "game"));
  auto fail = [&](const char* why) -> std::optional<TableQuery> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  if (!IsGameName(q.game)) return fail("unknown game");
  const std::string_view days = Field(form, "days"), amount = Field(form, "amount");
  // An absent or empty field takes the default, but a malformed one is refused rather than
  // replaced.
  auto d = days.empty() ? std::optional<int64_t>(0) : ParseInteger(days, 0, 36500);
  auto a = amount.empty() ? std::optional<int64_t>(10) : ParseInteger(amount, 1, 100);
  if (!d) return fail("bad days");
  if (!a) return fail("bad amount");
  q.days = static_cast<int>(*d);
  q.amount = static_cast<int>(*a);
  return q;
}

}  // namespace scoreserver
