// Highscores: the online score tables of the zombie main menu. This file holds the process-wide
// pending score of the last run, which is kept in memory only in a disguised form (multiplied by
// a fixed factor) and read and written through scores().
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/statics.h"

namespace game {

class Highscores {
 public:
  static constexpr int VERSION = 1;
  static constexpr int kScoreFactor = 7;

  static int scores() { return static_cast<int>(_scores / kScoreFactor); }
  static void set_scores(int value) { _scores = int64_t{value} * kScoreFactor; }

  static inline std::string currentPlayerName;
  static inline std::string currentGameMode;
  static inline bool russian = true;

  static void ResetStatics() {
    _scores = 0;
    currentPlayerName.clear();
    currentGameMode.clear();
    russian = true;
  }
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  static inline int64_t _scores = 0;
};

}  // namespace game
