// A well-signed submission body, as the game builds it, with one field open to change.
#pragma once

#include <map>
#include <string>

#include "platform/net/md5.h"

namespace scoretest {

// Used both to sign in Fields and to check in the tests, so the two sides always agree.
constexpr int64_t kSecret = 48611;

// The first hash covers game, version and the decimal sum of time, scores and secret: by default
// 300 + 1234 + 48611 = 50145, so the hashed text is "corridors0.1.050145". Changing scores through
// the parameter keeps the signature valid; changing it in the returned map does not.
inline std::map<std::string, std::string> Fields(const std::string& name = "Вася", int scores = 1234,
                                                 const std::string& player = "p1",
                                                 const std::string& game = "corridors") {
  const std::string version = "0.1.0", data = "mode: corridors,kills: 5,";
  const int64_t timeGame = 300;
  return {{"game", game},
          {"version", version},
          {"player", player},
          {"name", name},
          {"scores", std::to_string(scores)},
          {"time_game", std::to_string(timeGame)},
          {"hash", engine::Md5Hex(game + version + std::to_string(timeGame + scores + kSecret))},
          {"russian", "True"},
          {"data", data},
          {"hash_data", engine::Md5Hex(game + version + data)}};
}

// Escapes all value bytes except letters and digits, so "&", "=" and "+" inside a value cannot be
// taken for syntax. A space becomes %20.
inline std::string Encode(const std::map<std::string, std::string>& fields) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const auto& [k, v] : fields) {
    if (!out.empty()) out += '&';
    out += k + "=";
    // The bytes must be unsigned: a negative char is invalid for isalnum and would give a negative
    // index into kHex. Byte 0xD0 splits into 13 and 0, giving %D0.
    for (unsigned char c : v) {
      if (std::isalnum(c)) {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
  }
  return out;
}

}  // namespace scoretest
