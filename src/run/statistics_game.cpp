/*
 * Folds the results of finished levels into records and totals in the preferences store. An update
 * reads the stored value, combines it with the new one and writes it back: the larger of the two
 * for a record, a clamped sum for a total. Play time works differently, as its base is held in
 * statics for the whole process.
 */
#include "run/statistics_game.h"

#include <algorithm>

#include "platform/core/time.h"
#include "save/clamped_int.h"
#include "save/player_prefs_file.h"

namespace game {

namespace {
constexpr const char* kMaxScores = "statisticMaxScores";
constexpr const char* kTotalMoney = "statisticTotalMoney";
constexpr const char* kTotalKills = "statisticTotalKills";
constexpr const char* kTotalTime = "statisticTotalTime";
constexpr const char* kMaxRoom = "statisticMaxRoom";
std::string MaxLevelKey(std::string_view name) { return "statisticMax." + std::string(name); }
}  // namespace

// The score is already the run's total, so only its maximum is kept; money and kills are amounts
// of one level and are added.
void StatisticsGame::UpdateData(int scores, int money, int kills) {
  PlayerPrefsFile::SetInt(kMaxScores, std::max(scores, PlayerPrefsFile::GetInt(kMaxScores, 0)));
  PlayerPrefsFile::SetInt(kTotalMoney, AddClamped(PlayerPrefsFile::GetInt(kTotalMoney, 0), money));
  PlayerPrefsFile::SetInt(kTotalKills, AddClamped(PlayerPrefsFile::GetInt(kTotalKills, 0), kills));
  // The stored total is taken once per process; this launch's clock is added to it each time.
  if (!lastTimeLoaded) {
    lastTime = PlayerPrefsFile::GetInt(kTotalTime, 0);
    lastTimeLoaded = true;
  }
  // The base must stay fixed because the clock keeps counting: with 100 stored, updates at 30 and
  // 50 write 130 and 150. Adding to the stored total each time would give 180.
  PlayerPrefsFile::SetInt(kTotalTime, AddClamped(lastTime, engine::Time::GameClock()));
}

void StatisticsGame::UpdateMaxLevel(std::string_view nameLevel, int currentValue) {
  std::string key = MaxLevelKey(nameLevel);
  PlayerPrefsFile::SetInt(key, std::max(currentValue, PlayerPrefsFile::GetInt(key, 0)));
}

int StatisticsGame::GetMaxScores() { return PlayerPrefsFile::GetInt(kMaxScores, 0); }
int StatisticsGame::GetTotalMoney() { return PlayerPrefsFile::GetInt(kTotalMoney, 0); }
int StatisticsGame::GetTotalKills() { return PlayerPrefsFile::GetInt(kTotalKills, 0); }
int StatisticsGame::GetTotalTime() { return PlayerPrefsFile::GetInt(kTotalTime, 0); }
int StatisticsGame::GetMaxRoom() { return PlayerPrefsFile::GetInt(kMaxRoom, 0); }
int StatisticsGame::GetMaxLevel(std::string_view nameLevel) {
  return PlayerPrefsFile::GetInt(MaxLevelKey(nameLevel), 0);
}

std::string StatisticsGame::GetIdFavoriteWeapon(std::string_view gameMode) {
  return PlayerPrefsFile::GetString(std::string(gameMode) + ".favoriteWeapon", "");
}

// Both keys go together; afterwards GetIdFavoriteWeapon gives its empty default for this mode.
void StatisticsGame::ResetFavoriteWeapon(std::string_view gameMode) {
  PlayerPrefsFile::DeleteKey(std::string(gameMode) + ".favoriteWeapon");
  PlayerPrefsFile::DeleteKey(std::string(gameMode) + ".favoriteWeaponNum");
}

}  // namespace game
