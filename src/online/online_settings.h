// OnlineSettings: where the score server is and how the game talks to it, read once from the data
// file "settings/online.json" ("scoreUrl", "tableUrl", "scoreSecret", "requestTimeoutSeconds").
// Each value may be overridden by an environment variable (THREEFOLD_SCORE_URL,
// THREEFOLD_TABLE_URL, THREEFOLD_SCORE_SECRET, THREEFOLD_HTTP_TIMEOUT), so a test or a local
// server can point the game elsewhere. A missing or bad value logs a warning (never the secret's
// value) and leaves the field at its empty default: without URLs nothing is sent.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct OnlineSettings {
  std::string scoreUrl;
  std::string tableUrl;
  int64_t scoreSecret = 0;  // the addend S both ends of a signed submission share
  double requestTimeoutSeconds = 20;

  static const OnlineSettings& Get();
  // Reads a settings text over `out`; false when it is not a JSON object.
  static bool Parse(const std::string& text, OnlineSettings& out);
  // Applies the environment's overrides.
  static void ApplyEnvironment(OnlineSettings& out);
  static void ResetStatics();
};

// The score server's messages and the share text follow the phone's language: Russian on Russian,
// Ukrainian and Belarusian phones, English elsewhere.
bool RussianSpeaking();

}  // namespace game
