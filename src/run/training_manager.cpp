/*
 * Runs a training session in two roles: a settings screen that collects limit, period and god
 * mode, and a fight that applies them. IsFight picks the role in Start, Update and OnDestroy. On
 * the screen, listeners note each change in screenSettings_, and OnDestroy copies that into
 * settings and the preferences. In the fight, Update gathers play time and score, and OnDestroy
 * hands them to GameResult with the kills. While the weapon menu holds the game, the earlier time
 * scale and audio state are kept for closing or for OnDestroy.
 */
#include "run/training_manager.h"

#include <algorithm>
#include <cmath>

#include "encounters/manager_zombies.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "player/player.h"
#include "run/game_result.h"
#include "save/player_prefs_file.h"
#include "shell/constant.h"
#include "store/store_weapons.h"

namespace game {

namespace {
constexpr engine::Color kTrainingIconShade{0.25f, 0, 0, 1};
constexpr float kTrainingIconSpread = 160;

engine::Vector2 AnchoredOf(const engine::Image& image) {
  const auto* rect = image.GetComponent<engine::RectTransform>();
  return rect ? rect->anchoredPosition : engine::Vector2{};
}
}  // namespace

void TrainingManager::DeclareMethods(engine::MethodTable& m) {
  m.Add("LoadSceneStart", &TrainingManager::LoadSceneStart);
  m.Add("LoadSceneMenu", &TrainingManager::LoadSceneMenu);
  m.Add("OnShowWeaponMenu", &TrainingManager::OnShowWeaponMenu);
  m.Add("OnCloseWeaponMenu", &TrainingManager::OnCloseWeaponMenu);
  m.Add("LoadSceneGameOver", &TrainingManager::LoadSceneGameOver);
}

void TrainingManager::Awake() {
  // The icons must exist before Start, because the settings screen places them and switches them
  // on and off there. MakeIcons uses the icon without a check of its own and relies on this one.
  if (zombieIcon.Get()) MakeIcons();
}

// One icon per whole step of the limit slider: copies of the icon under its parent, darker the
// further along, each with a resting place in a heap and a place in a spread-out row.
void TrainingManager::MakeIcons() {
  engine::Image* icon = zombieIcon.Get();
  const engine::Slider* limit = limitOnStage.Get();
  // A slider maximum of 5 gives five icons, the original and four copies; without a slider only
  // the original is listed.
  const int count = limit ? static_cast<int>(std::floor(limit->maxValue())) : 1;
  const float steps = limit && limit->maxValue() > 0 ? limit->maxValue() : 1.0f;
  const engine::Vector2 at = AnchoredOf(*icon);
  zombieIcons_.clear();
  startPositionIcons_.clear();
  targetPositionIcons_.clear();
  for (int i = 0; i < count; ++i) {
    engine::Image* image = icon;
    // Both places begin at the icon's own position. Icon 0 skips the branch below, so it stays put
    // whatever the period is.
    engine::Vector2 start = at, target = at;
    if (i > 0) {
      engine::GameObject* copy = engine::Instantiate(icon->gameObject(), icon->transform()->parent());
      copy->set_name(icon->objectName() + std::to_string(i));
      image = copy->GetComponent<engine::Image>();
      // With a maximum of 5, copy 1 takes 0.2 of the icon's colour over the shade and copy 4 takes
      // 0.8.
      image->color = engine::Color::Lerp(kTrainingIconShade, icon->color, static_cast<float>(i) / steps);
      start.y -= static_cast<float>(engine::Random::RangeInt(0, 5));
      // Copies 1 and 2 both get ceil(i / 2) = 1 and stand 160 away, copies 3 and 4 stand 320 away;
      // odd ones go left and even ones right.
      const float side = std::ceil(static_cast<float>(i) / 2) * kTrainingIconSpread;
      target.x += i % 2 == 1 ? -side : side;
      target.y -= static_cast<float>(engine::Random::RangeInt(0, 5));
    }
    // The three lists grow together and must stay equally long, since ChangedPeriodAdd uses an
    // icon's index for both position lists.
    zombieIcons_.emplace_back(image);
    startPositionIcons_.push_back(start);
    targetPositionIcons_.push_back(target);
  }
  // The icon itself stays in front of its copies.
  icon->transform()->SetAsLastSibling();
}

void TrainingManager::Start() {
  // The flag is static and may still be set from an earlier fight, so both roles start with it
  // off; StartFight then sets it from the settings.
  Player::godMode = false;
  if (IsFight())
    StartFight();
  else
    StartSettingsScreen();
}

void TrainingManager::StartSettingsScreen() {
  // The limit key stands for the whole saved set, as StoreSettings writes all three values
  // together. Without it the current settings stay, and a single absent value falls back to its
  // current field.
  if (PlayerPrefsFile::HasKey(kKeyLimitOnStage))
    settings = {PlayerPrefsFile::GetFloat(kKeyPeriodAdd, settings.periodAdd),
                PlayerPrefsFile::GetInt(kKeyLimitOnStage, settings.limitOnStage),
                PlayerPrefsFile::GetBool(kKeyGodMode, settings.godMode)};
  engine::Slider* limit = limitOnStage.Get();
  engine::Slider* period = periodAdd.Get();
  if (!limit || !period) return;
  // Done before the listeners are added: UpdateValueSlider calls both handlers itself, and
  // attached listeners could run them a second time.
  UpdateValueSlider(settings);
  if (engine::Toggle* t = godMode.Get()) t->SetIsOnWithoutNotify(settings.godMode);
  limit->onValueChanged.AddListener(this, &TrainingManager::ChangeLimitStage);
  period->onValueChanged.AddListener(this, &TrainingManager::ChangedPeriodAdd);
  if (engine::Toggle* t = godMode.Get()) t->onValueChanged.AddListener(this, &TrainingManager::ChangedGodMode);
  // Taken from the sliders, so the noted values are the ones they really hold; the limit is
  // floored as in ChangeLimitStage.
  screenSettings_ = {period->value(), static_cast<int>(std::floor(limit->value())), settings.godMode};
  // From here on StoreSettings may write. When a slider is missing the method has returned
  // earlier, so unset screen values never replace the saved ones.
  hasScreen_ = true;
  if (engine::Button* b = startButton.Get()) b->onClick.AddListener(this, &TrainingManager::LoadSceneStart);
  if (engine::Button* b = mainMenuButton.Get()) b->onClick.AddListener(this, &TrainingManager::LoadSceneMenu);
}

void TrainingManager::StartFight() {
  // The list belongs to the class and not to one player. Clearing it drops every listener added so
  // far, so code that must hear of a death in this fight has to register later.
  Player::listenersDeath.Clear();
  Player::listenersDeath.Add(this, &TrainingManager::OnDeathPlayer);
  Player::godMode = settings.godMode;
  if (StoreWeapons* store = engine::FindObjectOfType<StoreWeapons>(true)) {
    storeWeapon_ = store;
    if (engine::Button* b = store->buttonShow.Get()) b->onClick.AddListener(this, &TrainingManager::OnShowWeaponMenu);
    if (engine::Button* b = store->buttonClose.Get()) b->onClick.AddListener(this, &TrainingManager::OnCloseWeaponMenu);
    store->BuyAll();
  } else {
    engine::Log::Warning("TrainingManager: no weapon store in the scene");
  }
  if (ManagerZombies* m = manager.Get()) {
    m->periodAdd = settings.periodAdd;
    m->limitOnStage = settings.limitOnStage;
  }
  engine::Log::Info("TrainingManager: period " + std::to_string(settings.periodAdd) + ", limit " +
                    std::to_string(settings.limitOnStage) + ", god mode " + (settings.godMode ? "on" : "off"));
}

void TrainingManager::Update() {
  if (!IsFight()) return;
  // Real time, and only while the game runs: a frozen game (time scale 0) adds nothing.
  if (engine::Time::timeScale() > 0) playTime_ += engine::Time::unscaledDeltaTime();
  // Noted while the player lives: when the scene unloads he may be gone before this component.
  if (const Player* p = Player::onStage.Get())
    scores_ = static_cast<int>(std::clamp(std::floor(static_cast<double>(p->scores())), 0.0, 2147483647.0));
}

void TrainingManager::UpdateValueSlider(const TrainingManagerSettings& s) {
  engine::Slider* limit = limitOnStage.Get();
  engine::Slider* period = periodAdd.Get();
  if (!limit || !period) return;
  // Notifying: whatever else shows the sliders' values (their labels) follows too.
  limit->SetValue(static_cast<float>(s.limitOnStage));
  period->SetValue(s.periodAdd);
  // The direct calls bring the icons and screenSettings_ into line even when no listener is
  // attached yet, as on the call from StartSettingsScreen.
  ChangeLimitStage(limit->value());
  ChangedPeriodAdd(period->value());
}

void TrainingManager::ChangeLimitStage(float value) {
  // A value of 3.7 counts as 3, which leaves icons 0 to 2 active.
  const int shown = static_cast<int>(std::floor(value));
  screenSettings_.limitOnStage = shown;
  for (size_t i = 0; i < zombieIcons_.size(); ++i)
    if (engine::Image* icon = zombieIcons_[i].Get()) icon->gameObject()->SetActive(static_cast<int>(i) < shown);
}

void TrainingManager::ChangedPeriodAdd(float value) {
  const engine::Slider* period = periodAdd.Get();
  // With a maximum of 10, a period of 0 gives t = 0.1, 5 gives 0.6, and from 9 upwards the row is
  // fully spread.
  const float max = period ? period->maxValue() : 0.0f;
  // A longer period spreads the row; a slider without a range shows it spread.
  const float t = max > 0 ? engine::mathf::Clamp01((0.1f * max + value) / max) : 1.0f;
  screenSettings_.periodAdd = value;
  for (size_t i = 0; i < zombieIcons_.size(); ++i) {
    engine::Image* icon = zombieIcons_[i].Get();
    auto* rect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) rect->anchoredPosition = engine::Vector2::Lerp(startPositionIcons_[i], targetPositionIcons_[i], t);
  }
}

void TrainingManager::ChangedGodMode(bool on) { screenSettings_.godMode = on; }

void TrainingManager::LoadSceneStart() {
  Constant::ChangeState(2);
  Constant::GetReward();
  engine::Log::Info("TrainingManager: start " + sceneStart);
  engine::SceneManager::LoadScene(sceneStart);
}

void TrainingManager::LoadSceneMenu() {
  Constant::ChangeState(1);
  engine::SceneManager::LoadScene(sceneMainMenu);
}

void TrainingManager::OnShowWeaponMenu() {
  const float scale = engine::Time::timeScale();
  // Opened while the game is frozen already (paused): nothing to freeze, nothing to restore.
  if (scale == 0 || frozen()) return;
  // Both states are read before they are overwritten: a game at half speed comes back at 0.5, and
  // audio that was paused before the menu stays paused after it.
  lastTimeScale_ = scale;
  lastStateListener_ = engine::AudioListener::pause();
  engine::Time::SetTimeScale(0);
  engine::AudioListener::set_pause(true);
  engine::Log::Info("TrainingManager: weapon menu open, the game waits");
}

void TrainingManager::OnCloseWeaponMenu() {
  // A menu opened over an already paused game holds nothing, so closing it skips this block and
  // leaves that pause in place; the weapon choice below still applies.
  if (frozen()) {
    engine::Time::SetTimeScale(lastTimeScale_);
    engine::AudioListener::set_pause(lastStateListener_);
    lastTimeScale_ = 0;
    engine::Log::Info("TrainingManager: weapon menu closed, the game goes on");
  }
  // Nothing chosen in the menu: the weapons in hand stay.
  if (StoreWeapons::mainWeapon.empty()) return;
  if (Player* p = Player::onStage.Get()) p->SelectWeapon(StoreWeapons::mainWeapon, StoreWeapons::backupWeapon);
}

void TrainingManager::OnDeathPlayer() {
  engine::Log::Info("TrainingManager: the player died");
  // The call goes by name, so the string must match the one added in DeclareMethods.
  Invoke("LoadSceneGameOver", 4);
}

void TrainingManager::LoadSceneGameOver() { engine::SceneManager::LoadScene(sceneGameOver); }

// The widgets may be gone before this component when the scene unloads, so their values were
// noted as they changed.
void TrainingManager::StoreSettings() {
  if (!hasScreen_) return;
  settings = screenSettings_;
  PlayerPrefsFile::SetFloat(kKeyPeriodAdd, settings.periodAdd);
  PlayerPrefsFile::SetInt(kKeyLimitOnStage, settings.limitOnStage);
  PlayerPrefsFile::SetBool(kKeyGodMode, settings.godMode);
  PlayerPrefsFile::Save();
}

void TrainingManager::WriteResults() {
  // Only whole seconds count: 59.9 is reported as 59.
  const int seconds = static_cast<int>(std::floor(playTime_));
  // Uses the score last noted by Update, so it does not need the player to exist any more.
  GameResult::SetParametr("scoresTraining", scores_);
  GameResult::SetParametr("timeTraining", GameResult::FullTime(seconds));
  GameResult::SetParametr("kills", std::to_string(ManagerZombies::kills));
  engine::Log::Info("TrainingManager: " + std::to_string(scores_) + " points, " + std::to_string(seconds) + " s, " +
                    std::to_string(ManagerZombies::kills) + " kills");
}

void TrainingManager::OnDestroy() {
  // The static list outlives this component, so its entry is taken out here; on the settings
  // screen none was added.
  Player::listenersDeath.Remove(this, &TrainingManager::OnDeathPlayer);
  // Leaving with the weapon menu open must not leave the next scene frozen.
  if (frozen()) {
    engine::Time::SetTimeScale(lastTimeScale_);
    engine::AudioListener::set_pause(lastStateListener_);
    lastTimeScale_ = 0;
  }
  // IsFight has to answer as it did in Start, or the data of the wrong role would be written.
  if (IsFight())
    WriteResults();
  else
    StoreSettings();
}

}  // namespace game
