// How the game reads the score server's answers. A submission's answer is an error when the
// transfer failed, the status is outside 2xx or the text lacks "players:"; otherwise every
// "players:" is removed and the rest says "added" on success, or is the server's reason to show.
// A table answer is the JSON of tools/scoreserver/README.md; entries that are not well-formed
// are skipped, and at most `amount` are kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http.h"

namespace game {

struct SubmitAnswer {
  enum class Kind { NetworkError, Refused, Added };
  Kind kind = Kind::NetworkError;
  std::string text;  // Refused: the server's text (without "players:"); NetworkError: what failed
};
SubmitAnswer ReadSubmitAnswer(const engine::HttpResponse& response);

struct PlayerElement {
  int position = 0;
  std::string name;
  int scores = 0;
};
// nullopt when the text is not a table.
std::optional<std::vector<PlayerElement>> ReadTableAnswer(std::string_view body, int amount);

}  // namespace game
