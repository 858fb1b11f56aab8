// StatisticsGame: lifetime statistics of the zombie mode (best score, money and kills over all
// levels, seconds played over all launches, best corridor per mode), kept in the save store.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/statics.h"

namespace game {

class StatisticsGame {
 public:
  // The play time already stored when this process first updated it; read once per process, by
  // its own flag (a stored total of 0 is a value, not "not loaded").
  static inline int lastTime = 0;
  static inline bool lastTimeLoaded = false;

  // Called for every finished level with the run's score and the level's money and kills.
  static void UpdateData(int scores, int money, int kills);
  static void UpdateMaxLevel(std::string_view nameLevel, int currentValue);
  static int GetMaxScores();
  static int GetTotalMoney();
  static int GetTotalKills();
  static int GetTotalTime();
  static int GetMaxRoom();
  static int GetMaxLevel(std::string_view nameLevel);
  static std::string GetIdFavoriteWeapon(std::string_view gameMode);
  static void ResetFavoriteWeapon(std::string_view gameMode);

  static void ResetStatics() {
    lastTime = 0;
    lastTimeLoaded = false;
  }
  ENGINE_STATIC_RESET(ResetStatics);
};

}  // namespace game
