/*
 * Keeps the state of a run in static fields, which outlive scene loads, and mirrors it in the save
 * store under keys that start with the mode's name. On the start screen, Awake either restores a
 * run from the store or, when the mode is already running, writes the fields back to it. LoadScene
 * then marks the start time and opens the level; ResultGame, NextCorridor and GameOver update the
 * same fields. GameOver reports a finished run and erases its save, and setting gameMode to NONE
 * makes the next Awake restore from the store again.
 */
#include "run/settings_start_game.h"

#include <algorithm>
#include <cmath>

#include "damage/background_random.h"
#include "encounters/sprite_room.h"
#include "encounters/sprite_room_info.h"
#include "online/send_highscores.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/host/application.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/player.h"
#include "run/game_result.h"
#include "run/screen_menu.h"
#include "run/statistics_game.h"
#include "run/zombies_in_room.h"
#include "save/clamped_int.h"
#include "save/player_prefs_file.h"
#include "shell/constant.h"
#include "store/store_weapons.h"
#include "store/weapon_of_store.h"
#include "zombies/zombie_barricade.h"

namespace game {

namespace {
// Also serves as a state marker: DisplayStatusSave compares the widget's text with it to know that
// the tick has been shown.
constexpr const char* kSavedText = "✓";
constexpr const char* kSaveErrorText = "Error 1486: Could not execute writing a file to your device";

int Clock() { return ClampToInt(engine::Time::GameClock()); }

void SetText(const engine::Ref<engine::Text>& widget, const std::string& text) {
  if (engine::Text* t = widget.Get()) t->text = text;
}
void SetShown(engine::Component* widget, bool shown) {
  if (widget && widget->gameObject()) widget->gameObject()->SetActive(shown);
}
}  // namespace

void SettingsStartGame::DeclareMethods(engine::MethodTable& m) {
  m.Add("LoadScene", &SettingsStartGame::LoadScene);
  // ExitMainMenu is overloaded, so the cast picks the version; the one that takes a screen name is
  // added under a name of its own.
  m.Add("ExitMainMenu", static_cast<void (SettingsStartGame::*)()>(&SettingsStartGame::ExitMainMenu));
  m.Add("ExitMainMenuTo",
        static_cast<void (SettingsStartGame::*)(const std::string&)>(&SettingsStartGame::ExitMainMenu));
  // This is the version without arguments, which the delayed calls by name use.
  m.Add("DisplayStatusSave", static_cast<void (SettingsStartGame::*)()>(&SettingsStartGame::DisplayStatusSave));
}

void SettingsStartGame::ResetStatics() {
  gameMode = NONE;
  numLives = 0;
  idFormHigscores.clear();
  currentCorridor = 0;
  startLoadedCorridor = 0;
  scores = 0;
  markStartTime = 0;
  kills = 0;
  allMoney = 0;
  scoresBest = 0;
  pauseGame = false;
}

std::string SettingsStartGame::Key(std::string_view mode, std::string_view suffix) {
  // Mode "A" and suffix "_scores" give "A_scores", so each mode keeps its own run.
  return std::string(mode) + std::string(suffix);
}

std::string SettingsStartGame::AppVersion() { return engine::Application::version(); }

// --- static operations ---

void SettingsStartGame::ResultGame(int levelKills, float levelScores, int money) {
  // The money goes both to the store's balance, for spending, and to allMoney, the run's own
  // tally.
  StoreWeapons::AddMoney(money);
  allMoney = AddClamped(allMoney, money);
  kills = AddClamped(kills, levelKills);
  // Fractions are dropped level by level: two levels of 10.7 add 20, not 21.
  scores = AddClamped(scores, FloorToInt(levelScores));
  // Needs the new total, so it comes after the line above.
  scoresBest = std::max(scoresBest, scores);
  StatisticsGame::UpdateData(scores, money, levelKills);
}

int SettingsStartGame::NextCorridor() {
  SpriteRoomInfo::Reset();
  // This counter and the background's move together; RestoreRun sets both from the saved level.
  ++currentCorridor;
  ++BackgroundRandom::corridor;
  StatisticsGame::UpdateMaxLevel(gameMode, currentCorridor);
  return currentCorridor;
}

void SettingsStartGame::GameOver(bool resetWeapon, bool playerDeath) {
  Constant::ChangeState(3);
  Constant::GetReward();

  // Read even when nobody died, because the report below includes the count.
  int deaths = PlayerPrefsFile::GetInt(Key(gameMode, "_deaths"), 0);
  if (playerDeath) {
    --numLives;
    deaths = AddClamped(deaths, 1);
    PlayerPrefsFile::SetInt(Key(gameMode, "_deaths"), deaths);
  }
  if (gameMode == NONE) return;
  // A death with lives left only costs a life: 2 becomes 1 and the run goes on, 1 becomes 0 and
  // the run is reported. When playerDeath is false the run ends however many lives remain.
  if (playerDeath && numLives > 0) return;

  PlayerPrefsFile::SetInt(Key(gameMode, "_scoresBest"), scoresBest);
  // Adds the time since LoadScene to the total already stored: 300 stored, a start mark of 940 and
  // a clock of 1000 give 360. The sum is made in 64 bits, so it cannot overflow before it is
  // clamped.
  int playTime = ClampToInt(int64_t{Clock()} + PlayerPrefsFile::GetInt(Key(gameMode, "_timeLives"), 0) - markStartTime);

  // This report reads several saved values, so it has to be put together before ResetSave deletes
  // them.
  SendHighscores::AddonInfo("versions", PlayerPrefsFile::GetString(Key(gameMode, "_version"), AppVersion()));
  SendHighscores::AddonInfo("mode", gameMode);
  SendHighscores::AddonInfo("time", GameResult::FullTime(playTime, false));
  SendHighscores::AddonInfo("kills", kills);
  SendHighscores::AddonInfo("money", allMoney);
  // The corridor the run was loaded at and the one it reached, such as "3/7".
  SendHighscores::AddonInfo("corridor", std::to_string(startLoadedCorridor) + "/" + std::to_string(currentCorridor),
                            "0/0");
  SendHighscores::AddonInfo("weapons", StoreWeapons::mainWeapon + "/" + StoreWeapons::backupWeapon);
  SendHighscores::AddonInfo("deaths", std::to_string(deaths), "0");
  SendHighscores::AddonInfo("countStart", std::to_string(PlayerPrefsFile::GetInt(Key(gameMode, "_countStart"), 1)),
                            "1");

  SendHighscores::GameOver(scores, idFormHigscores);

  GameResult::SetParametr("scores", scores);
  GameResult::SetParametr("timeLives", GameResult::FullTime(playTime));
  GameResult::SetParametr("kills", kills);
  // The mode itself is the parameter's name here, so gameMode must still be set.
  GameResult::SetParametr(gameMode, currentCorridor);

  // From here on the run is wiped, which is why the report and the results come first. The mode is
  // cleared last because ResetSave builds its keys from it.
  ResetSave(gameMode, resetWeapon, true);
  currentCorridor = 0;
  scores = 0;
  BackgroundRandom::ResetSkin();
  SpriteRoomInfo::Reset();
  SpriteRoom::ResetShowed();
  gameMode = NONE;
}

void SettingsStartGame::ResetSave(std::string_view mode, bool resetWeapon, bool reset) {
  // With reset false the whole call does nothing, whatever resetWeapon says.
  if (!reset) return;
  if (resetWeapon) StoreWeapons::Reset();
  // The keys that belong to one run. "_scoresBest" is left out, so the best score outlives it. A
  // new key for a single run has to be added here, or the next run will inherit its value.
  static const char* const kSuffixes[] = {"_numOfLives",      "_currentHealth", "_totalDamageHealth",
                                          "_barricadeHealth", "_numZombies",    "_idGameLevel",
                                          "_scores",          "_hash",          "_kills",
                                          "_deaths",          "_allMoney",      "_timeLives",
                                          "_version",         "_countStart"};
  for (const char* suffix : kSuffixes) PlayerPrefsFile::DeleteKey(Key(mode, suffix));
  // This key has no mode in front, so resetting one mode removes it for all of them.
  PlayerPrefsFile::DeleteKey("version");
  PlayerPrefsFile::Save();
}

void SettingsStartGame::AddLive() {
  ++numLives;
  PlayerPrefsFile::SetInt(Key(gameMode, "_numOfLives"), numLives);
}

void SettingsStartGame::ApplicationFocus(bool hasFocus) {
  if (gameMode == NONE) return;
  if (!hasFocus) {
    if (pauseGame) return;
    // Losing focus takes a life and saves that at once; getting focus back returns it. With 3
    // lives the store holds 2 while the player is away, so a game that is closed in the meantime
    // has lost a life. pauseGame pairs the two halves, so repeated events of one kind count once.
    --numLives;
    PlayerPrefsFile::SetInt(Key(gameMode, "_numOfLives"), numLives);
    pauseGame = true;
    PlayerPrefsFile::Save();
  } else {
    if (!pauseGame) return;
    ++numLives;
    PlayerPrefsFile::SetInt(Key(gameMode, "_numOfLives"), numLives);
    PlayerPrefsFile::Save();
    pauseGame = false;
  }
}

// Gives -1 when nothing is stored under that name.
int SettingsStartGame::CurrentLevel(std::string_view nameLevel) { return PlayerPrefsFile::GetInt(nameLevel, -1); }

// --- the start screen ---

void SettingsStartGame::Awake() {
  StoreWeapons* store = engine::FindObjectOfType<StoreWeapons>(true);
  run_->storeWeapon = store;
  ScreenMenu* menu = gameObject()->AddComponent<ScreenMenu>();
  run_->screenMenu = menu;
  if (store) {
    // Opening the store hides this screen, and closing the store shows it again.
    if (engine::Button* b = store->buttonShow.Get()) b->onClick.AddListener(menu, &ScreenMenu::Close);
    if (engine::Button* b = store->buttonClose.Get()) b->onClick.AddListener(menu, &ScreenMenu::Show);
  }

  // gameMode survives scene loads. If it already names this mode, the fields are newer than the
  // save and must be stored, not read.
  const bool restore = gameMode != nameGameMode;
  if (restore) {
    numLives = PlayerPrefsFile::GetInt(Key(nameGameMode, "_numOfLives"), startNumLives);
    // A saved count outside 1 to startNumLives cannot be continued: with 3 starting lives, both 0
    // and 4 wipe the save and the weapons. RestoreRun then finds no keys and falls back to its
    // defaults.
    if (numLives < 1 || numLives > startNumLives) {
      if (store) store->ResetBuyed();
      ResetSave(nameGameMode, true, true);
      PlayerPrefsFile::Save();
    }
  }
  // Comes after the reset above, which would otherwise undo the purchases.
  if (weaponBayed && store) store->BuyAll();

  // Read after a possible reset, so a fresh run does not see the old run's version. The key
  // without a mode is preferred when it exists.
  std::string savedVersion = PlayerPrefsFile::HasKey("version")
                                 ? PlayerPrefsFile::GetString("version")
                                 : PlayerPrefsFile::GetString(Key(nameGameMode, "_version"));
  engine::Log::Info("version:" + savedVersion);

  if (restore)
    RestoreRun(savedVersion);
  else
    StoreRun(savedVersion);

  if (engine::Button* b = buttonStartGame.Get()) b->onClick.AddListener(this, &SettingsStartGame::LoadScene);
  if (engine::Button* b = buttonMainMenu.Get())
    b->onClick.AddListener(this, static_cast<void (SettingsStartGame::*)()>(&SettingsStartGame::ExitMainMenu));
}

void SettingsStartGame::RestoreRun(const std::string& savedVersion) {
  // Read again because Awake may have just deleted the saved value.
  numLives = std::min(PlayerPrefsFile::GetInt(Key(nameGameMode, "_numOfLives"), startNumLives), startNumLives);
  // 0 means that no health is saved; RefreshDisplay then leaves the health text as it is.
  Player::currentHealth = PlayerPrefsFile::GetInt(Key(nameGameMode, "_currentHealth"), 0);
  // Set before the reads below, which build their keys from it.
  gameMode = nameGameMode;
  idFormHigscores = formHigscores;
  currentCorridor = PlayerPrefsFile::GetInt(Key(gameMode, "_idGameLevel"), currentGameLevel);
  startLoadedCorridor = currentCorridor;
  scores = PlayerPrefsFile::GetInt(Key(gameMode, "_scores"), 0);
  kills = PlayerPrefsFile::GetInt(Key(gameMode, "_kills"), 0);
  allMoney = PlayerPrefsFile::GetInt(Key(gameMode, "_allMoney"), 0);
  scoresBest = PlayerPrefsFile::GetInt(Key(gameMode, "_scoresBest"), 0);
  ZombieBarricade::currentHealth = PlayerPrefsFile::GetFloat(Key(gameMode, "_barricadeHealth"), 100.0f);
  ZombiesInRoom::set_currentNum(PlayerPrefsFile::GetString(Key(gameMode, "_numZombies")));
  // The background's corridor starts at 1 even if the saved level is lower.
  BackgroundRandom::corridor = std::max(1, currentCorridor);
  SpriteRoomInfo::Reset();
  SpriteRoom::ResetShowed();
  // A save from an old version goes on, but with its money capped and its score at zero; the best
  // score stays. The cap only lowers: a smaller balance is kept.
  if (VersionIsOld(savedVersion)) {
    if (StoreWeapons* store = run_->storeWeapon.Get())
      store->SetMoney(std::min(kOldVersionMoneyCap, store->currentMoney()));
    else
      StoreWeapons::set_money(std::min(kOldVersionMoneyCap, StoreWeapons::money()));
    scores = 0;
  }
}

void SettingsStartGame::StoreRun(const std::string& savedVersion) {
  PlayerPrefsFile::SetInt(Key(gameMode, "_idGameLevel"), currentCorridor);
  PlayerPrefsFile::SetInt(Key(gameMode, "_numOfLives"), numLives);
  PlayerPrefsFile::SetInt(Key(gameMode, "_currentHealth"), Player::currentHealth);
  PlayerPrefsFile::SetFloat(Key(gameMode, "_barricadeHealth"), ZombieBarricade::currentHealth);
  PlayerPrefsFile::SetString(Key(gameMode, "_numZombies"), ZombiesInRoom::currentNum());
  PlayerPrefsFile::SetInt(Key(gameMode, "_kills"), kills);
  // Adds the time since LoadScene to the total, so it grows with each level; GameOver makes the
  // same sum for the last one.
  PlayerPrefsFile::SetInt(
      Key(gameMode, "_timeLives"),
      ClampToInt(int64_t{PlayerPrefsFile::GetInt(Key(gameMode, "_timeLives"), 0)} + Clock() - markStartTime));
  PlayerPrefsFile::SetInt(Key(gameMode, "_scores"), scores);
  PlayerPrefsFile::SetInt(Key(gameMode, "_scoresBest"), scoresBest);
  PlayerPrefsFile::SetInt(Key(gameMode, "_allMoney"), allMoney);

  const std::string app = AppVersion();
  // Collects the versions a run was played with. A saved "A" under version B becomes "A;B"; if B
  // is already in the list, it stays unchanged.
  std::string list = savedVersion.empty()                          ? app
                     : savedVersion.find(app) != std::string::npos ? savedVersion
                                                                   : savedVersion + ";" + app;
  PlayerPrefsFile::SetString(Key(gameMode, "_version"), list);
  DisplayStatusSave(PlayerPrefsFile::Save());
}

void SettingsStartGame::Start() {
  // Show uses up the screen name that ExitMainMenu may have left, so a named screen in the same
  // group can open instead of this one.
  if (ScreenMenu* menu = run_->screenMenu.Get()) menu->Show();
}

void SettingsStartGame::OnEnable() { RefreshDisplay(); }

void SettingsStartGame::OnDestroy() {
  Player::ResetWeapon();
  PlayerPrefsFile::Save();
}

void SettingsStartGame::RefreshDisplay() {
  for (size_t i = 0; i < showImageNumLives.size(); ++i) {
    engine::Image* icon = showImageNumLives[i].Get();
    if (!icon) continue;
    // Icon 0 needs one life, icon 1 two, and so on: with 2 lives the first two icons show.
    SetShown(icon, numLives >= static_cast<int>(i) + 1);
    // On the last life the first icon turns red but keeps its transparency.
    if (i == 0 && numLives == 1) icon->color = engine::Color(0.8f, 0, 0, icon->color.a);
  }

  StoreWeapons* store = run_->storeWeapon.Get();
  // Without a store object the text is made from the static balance.
  const std::string moneyText = store ? store->GetMoney() : StoreWeapons::MoneyText(StoreWeapons::money());
  SetText(numLivesText, std::to_string(numLives));
  SetText(moneyDisplay, moneyText);
  currentGameLevel = currentCorridor;
  SetText(gameLevelDisplay, std::to_string(currentCorridor));
  SetText(scoresDisplay, std::to_string(scores));
  SetText(scoresBestText, std::to_string(scoresBest));
  if (Player::currentHealth != 0) SetText(healthPlayer, std::to_string(Player::currentHealth));
  // An infinite or NaN value cannot be converted to an integer, so the old text stays. Otherwise
  // the value is rounded down: 99.7 shows as 99.
  if (std::isfinite(ZombieBarricade::currentHealth))
    SetText(healthBarricade, std::to_string(static_cast<long long>(std::floor(ZombieBarricade::currentHealth))));
  SetText(numZombies, ZombiesInRoom::currentNum());

  const std::string mainId = store ? store->selectedMain() : std::string();
  const std::string backupId = store ? store->selectedBackup() : std::string();
  engine::Log::Info("selectedMain:" + mainId);
  engine::Log::Info("selectedBackup:" + backupId);
  engine::Log::Info("money:" + moneyText);

  // The weapon icons are looked up in the store, so without one they stay as they are.
  if (!store) return;
  if (engine::Image* image = imageMainWeapon.Get())
    if (WeaponOfStore* w = store->FindWeapon(mainId)) image->sprite = w->icon;
  if (engine::Image* image = imageBackupWeapon.Get()) {
    // The backup picture is hidden when no backup is chosen or when it is the same weapon as the
    // main one.
    bool show = !backupId.empty() && backupId != mainId;
    SetShown(image, show);
    if (show)
      if (WeaponOfStore* w = store->FindWeapon(backupId)) image->sprite = w->icon;
  }
}

void SettingsStartGame::LoadScene() {
  Constant::ChangeState(2);
  Constant::GetReward();
  // The play time in StoreRun and GameOver is counted from this mark.
  markStartTime = Clock();
  PlayerPrefsFile::SetInt(Key(gameMode, "_countStart"),
                          AddClamped(PlayerPrefsFile::GetInt(Key(gameMode, "_countStart"), 0), 1));
  // Saved before the scene changes, so the start is counted even if the level is never finished.
  PlayerPrefsFile::Save();
  engine::SceneManager::LoadScene(sceneGameLevel);
}

void SettingsStartGame::ExitMainMenu() {
  Player::currentHealth = 0;
  // Makes the next start screen read its run from the store, whichever mode it is for.
  gameMode = NONE;
  Constant::ChangeState(1);
  engine::SceneManager::LoadScene(sceneMainMenu);
}

void SettingsStartGame::ExitMainMenu(const std::string& screenMenu) {
  // Set before the scene loads; the name is static and so is still there when the new scene's
  // first Show looks for it.
  ScreenMenu::screenNameDefault = screenMenu;
  ExitMainMenu();
}

void SettingsStartGame::DisplayStatusSave(bool status) {
  run_->saved = status;
  engine::Text* text = statusSaved.Get();
  // While the widget is visible only the new status is noted, and no second chain of delayed calls
  // starts.
  if (!text || !text->gameObject() || text->gameObject()->activeSelf()) return;
  text->gameObject()->SetActive(true);
  // The widget first shows the text it already has; after half a second the version without
  // arguments puts in the result.
  Invoke("DisplayStatusSave", 0.5f);
}

void SettingsStartGame::DisplayStatusSave() {
  engine::Text* text = statusSaved.Get();
  if (!text) return;
  // The steps are told apart by the text. After a good save the first call shows the tick for 1.5
  // s, and the second finds the tick and hides the widget. An error text schedules no further
  // call, so it stays on screen.
  if (text->text == kSavedText) {
    SetShown(text, false);
  } else if (!run_->saved) {
    text->text = kSaveErrorText;
  } else {
    text->text = kSavedText;
    text->fontSize *= 2;
    Invoke("DisplayStatusSave", 1.5f);
  }
}

bool SettingsStartGame::VersionIsOld(std::string_view fileVersion) const {
  // With no list to compare with, or no saved version, a save is not treated as old.
  if (versions.empty() || fileVersion.empty()) return false;
  const std::string app = AppVersion();
  if (fileVersion == app || fileVersion.find(app) != std::string_view::npos) return false;
  // One match is enough. With B in versions and C running, a saved "A" is old, but "A;B" is not.
  for (const std::string& v : versions)
    if (fileVersion.find(v) != std::string_view::npos) return false;
  return true;
}

}  // namespace game
