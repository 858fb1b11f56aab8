// SettingsStartGame: the zombie mode's run. A run belongs to one game mode, starts on that mode's
// start screen, goes on level by level, survives leaving the app and ends when the last life is
// lost (or a one-level mode is left). Its state is process-wide (static members); the start
// screen restores it from the save store when the player arrives from the main menu, and writes
// it back when the player returns from a level. Level scenes book their end through ResultGame,
// NextCorridor and GameOver.
//
// One component sits on each mode's start screen; its fields name the mode, the scenes to load
// and the widgets that show the run. ResetStatics() puts every static back to its first value
// (tests use it to simulate a new process).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/run_state.h"
#include "platform/core/statics.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class ScreenMenu;
class StoreWeapons;

class SettingsStartGame : public engine::Component {
  ENGINE_COMPONENT(SettingsStartGame)
 public:
  static inline const std::string NONE = "none";
  // The money a save from an unknown app version keeps at most.
  static constexpr int kOldVersionMoneyCap = 1200;

  static inline std::string gameMode = NONE;
  static inline int numLives = 0;
  static inline std::string idFormHigscores;
  static inline int currentCorridor = 0;
  static inline int startLoadedCorridor = 0;
  static inline int scores = 0;
  static inline int markStartTime = 0;
  static inline int kills = 0;
  static inline int allMoney = 0;
  static inline int scoresBest = 0;
  static inline bool pauseGame = false;

  // Editor-set per start screen.
  std::string nameGameMode;
  std::string formHigscores;
  std::vector<std::string> versions;  // app versions whose saves stay valid
  int startNumLives = 0;
  int currentGameLevel = 0;
  bool weaponBayed = false;
  engine::Ref<engine::Button> buttonStartGame, buttonMainMenu;
  std::string sceneGameLevel, sceneMainMenu;
  engine::Ref<engine::Image> imageMainWeapon, imageBackupWeapon;
  engine::Ref<engine::Text> moneyDisplay, gameLevelDisplay, scoresDisplay, scoresBestText, healthPlayer, numLivesText,
      healthBarricade, numZombies, statusSaved;
  std::vector<engine::Ref<engine::Image>> showImageNumLives;

  // A copy takes the settings; the links found at run time and the saved flag start afresh (the
  // default copy, with those in a RunState).

  // --- static operations of the run ---
  static void ResultGame(int kills, float scores, int money);
  static int NextCorridor();
  static void GameOver(bool resetWeapon, bool playerDeath);
  static void GameOver(bool resetWeapon) { GameOver(resetWeapon, false); }
  static void ResetSave(std::string_view gameMode, bool resetWeapon, bool reset);
  static void AddLive();
  static void ApplicationFocus(bool hasFocus);
  static int CurrentLevel(std::string_view nameLevel);
  // The app version this build writes into saves.
  static std::string AppVersion();

  // --- the start screen ---
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void LoadScene();
  void ExitMainMenu();
  void ExitMainMenu(const std::string& screenMenu);
  void DisplayStatusSave(bool status);
  void DisplayStatusSave();
  bool VersionIsOld(std::string_view fileVersion) const;
  // The display refresh that runs each time the start screen is enabled.
  void RefreshDisplay();

  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics();
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  static std::string Key(std::string_view mode, std::string_view suffix);
  void RestoreRun(const std::string& savedVersion);
  void StoreRun(const std::string& savedVersion);

  struct Run {
    engine::Ref<StoreWeapons> storeWeapon;
    engine::Ref<ScreenMenu> screenMenu;
    bool saved = false;
  };
  engine::RunState<Run> run_;
};

}  // namespace game
