// TrainingManager: the training mode, an endless fight with every weapon under the player's own
// settings (the spawn period, how many zombies may be on stage at once, whether the player can
// die). It serves two scenes. On the settings screen (sceneGameOver empty) it shows two sliders,
// a toggle and a row of zombie icons picturing the settings, and keeps the settings in the save
// store when the screen is left. In the fight (sceneGameOver set) it applies them to the scene's
// spawner, owns every weapon of the scene's store, freezes the game while the weapon menu is open
// and, when the fight is left, writes the training's score, play time and kills for the result
// screen. The play time counts real seconds while the game runs, never while it is frozen.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"

namespace engine {
class Button;
class Image;
class Slider;
class Toggle;
}  // namespace engine

namespace game {

class ManagerZombies;
class StoreWeapons;

struct TrainingManagerSettings {
  float periodAdd = 0;   // seconds between zombies
  int limitOnStage = 1;  // zombies on stage at once
  bool godMode = false;  // the player cannot die
  TrainingManagerSettings() = default;
  TrainingManagerSettings(float periodAdd_, int limitOnStage_, bool godMode_)
      : periodAdd(periodAdd_), limitOnStage(limitOnStage_), godMode(godMode_) {}
};

class TrainingManager : public engine::Component {
  ENGINE_COMPONENT(TrainingManager)
 public:
  static constexpr const char* kKeyPeriodAdd = "training.periodAdd";
  static constexpr const char* kKeyLimitOnStage = "training.limitOnStage";
  static constexpr const char* kKeyGodMode = "training.godMode";
  static inline TrainingManagerSettings settings;

  // The fight.
  engine::Ref<ManagerZombies> manager;
  std::string sceneGameOver;
  // The settings screen.
  engine::Ref<engine::Toggle> godMode;
  engine::Ref<engine::Slider> limitOnStage, periodAdd;
  std::string sceneStart;
  engine::Ref<engine::Button> startButton;
  std::string sceneMainMenu;
  engine::Ref<engine::Button> mainMenuButton;
  engine::Ref<engine::Image> zombieIcon;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void UpdateValueSlider(const TrainingManagerSettings& s);
  void ChangeLimitStage(float value);
  void ChangedPeriodAdd(float value);
  void ChangedGodMode(bool on);
  void LoadSceneStart();
  void LoadSceneMenu();
  void OnShowWeaponMenu();
  void OnCloseWeaponMenu();
  void OnDeathPlayer();
  void LoadSceneGameOver();

  // The icon row (icon 0 first) and the seconds the fight has run unfrozen.
  const std::vector<engine::Ref<engine::Image>>& icons() const { return zombieIcons_; }
  double playTime() const { return playTime_; }
  bool frozen() const { return lastTimeScale_ != 0; }

  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics() { settings = {}; }
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  bool IsFight() const { return !sceneGameOver.empty(); }
  void MakeIcons();
  void StartSettingsScreen();
  void StartFight();
  void StoreSettings();
  void WriteResults();

  // The settings screen's values as last shown (its sliders were there at start).
  TrainingManagerSettings screenSettings_;
  bool hasScreen_ = false;
  std::vector<engine::Ref<engine::Image>> zombieIcons_;
  std::vector<engine::Vector2> startPositionIcons_, targetPositionIcons_;
  engine::Ref<StoreWeapons> storeWeapon_;
  float lastTimeScale_ = 0;  // 0: the weapon menu froze nothing
  bool lastStateListener_ = true;
  double playTime_ = 0;
  int scores_ = 0;
};

}  // namespace game
