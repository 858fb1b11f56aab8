// Player: the zombie mode's player character. It owns the character's health (with regeneration
// and the on-screen indicator), its one death, the score and hit money earned in the scene, aiming
// with the aim-and-fire pad, firing through the weapon in hand, the main and backup weapons with the
// swing of a switch, and the values that carry from one level scene to the next (health, weapons in
// hand and their magazines) in process-wide statics. Movement and the kick are PlayerMove's; it
// talks to this component by the named messages OnStartMove, OnBeginStrikeLeg, OnStrikeLegComplete.
//
// What the zombies use: StrikeZombie() when an attack lands, ZombieBeginEath() when one starts to
// eat the fallen player, AddScoresHits() to credit a bullet hit by body part ("Голова" head, "Тело"
// body, anything else), listenersDeath to hear the death, and onStage for the scene's player.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"
#include "platform/ui/pointer_events.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class AreaDamage;
class PlayerMove;
class TouchButton;
class WeaponHands;

// A weapon whose shot swings the body (axes, heavy launchers).
struct WeaponAxe {
  std::string idWeapon;
  float angleBody = 0;
};

class Player : public engine::Component {
  ENGINE_COMPONENT(Player)
 public:
  static constexpr int NONE = -1;
  // The score is held multiplied by this; only the scores property reads it.
  static constexpr float kScoreScale = 7.0f;

  static inline engine::Event<> listenersDeath;
  static inline bool godMode = false;
  static inline int money = 0;
  static inline std::string idLastWeapon, idLastWeaponMain, idLastWeaponBackup;
  static inline int magazinMain = -1, magazinBackup = -1;
  // Health for the next scene; 0 means start with full health.
  static inline int currentHealth = 0;
  static inline engine::Vector3 positionDeath{};
  static inline engine::Ref<Player> onStage;

  // Forgets the weapons carried between scenes.
  static void ResetWeapon() {
    idLastWeapon.clear();
    idLastWeaponMain.clear();
    idLastWeaponBackup.clear();
    magazinMain = -1;
    magazinBackup = -1;
  }

  static void ResetStatics() {
    ResetWeapon();
    godMode = false;
    money = 0;
    currentHealth = 0;
    positionDeath = {};
    onStage = nullptr;
    listenersDeath.Clear();
  }

  // --- settings (set by the scene) ---
  bool IsDoubleMoney = false, IsDoubleScores = false;
  std::vector<engine::Ref<WeaponHands>> weapons;
  std::vector<WeaponAxe> rotateBodyShot;
  engine::Ref<WeaponHands> currentWeapon, mainWeapon, backupWeapon;
  bool clearOtherWeapon = true;
  engine::Ref<engine::Transform> head, body;
  int health = 6;
  int recoveryHealth = 0;
  float timeRecoveryHealth = 2;
  engine::Ref<PlayerMove> mover;
  engine::Ref<engine::AudioClip> soundDamage, soundDeath, soundEathDeath;
  engine::Ref<engine::AudioClip> soundSwitch;  // a weapon comes into the hand
  engine::Ref<engine::Text> textScores, textMoney;
  engine::Ref<engine::RectTransform> displayHealth;
  engine::Ref<AreaDamage> areaEathDeath;
  engine::Ref<TouchButton> buttonAimShot;
  engine::Ref<engine::Button> buttonMainWeapon, buttonAddonWeapon, buttonReload, buttonUse;
  engine::Event<> death;
  engine::Ref<engine::AudioSource> sound;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> canvas;

  // --- state ---
  float startAngleHead = 0;
  int startHealth = 6;
  float speedHealth = 0;
  bool isDead = false;
  float angleMouse = 8;
  float distToAim = 0;
  float angleStrikeAxe = 0, angleDistStrike = 0;
  float timerSwitchWeapon = 0, timeScaleSwitch = 0, startAngleSwitch = 0, targetAngleSwitch = 0;
  bool switching = false;
  float moneyHits = 0;
  int oldHealth = -123;
  bool triggerShotWeapon = false;
  float recoil = 0;
  int weaponSwitch = 0;
  float lastScale = 1;

  float scores() const { return _scores / kScoreScale; }
  void set_scores(float v) { _scores = v * kScoreScale; }

  // Credits one bullet hit on a zombie's part; returns the zombie's remaining score budget.
  float AddScoresHits(const engine::GameObject* objectHit, float scaleScoresBullet, float maxScores, float scale);
  void StrikeZombie();
  void ZombieBeginEath();
  void Death();
  void AxeStrike();
  void AxeStrike(float angleBody);
  void AimToPoint(const engine::PointerEventData& eventData);
  // Aims at a screen point (output pixels, origin bottom-left).
  void AimToScreenPoint(engine::Vector2 screen);
  void AimTarget(float angle);
  void TriggerShot(bool keyDown = true);
  void TriggerShotTrue() { TriggerShot(true); }
  void TriggerShotFalse() { TriggerShot(false); }
  void ReloadWeapon();
  void SelectWeapon(WeaponHands* weapon);
  void SelectWeapon(const std::string& id);
  void SelectWeapon(const std::string& idMain, const std::string& idBackup);
  void EffectSelectWeapon();
  void SwitchWeapon();
  void TakeMainWeapon();
  void TakeAdditWeapon();
  void WeaponEnable(bool value);
  void OnStartMove();
  void OnBeginStrikeLeg();
  void OnStrikeLegComplete();
  void OnActiveArea();
  void OnInactiveArea();
  void OnScreenPlayExit(const std::string& nameObject);
  void PlaySound(engine::AudioClip* clip);
  // For scene-bound buttons: load a scene by its registered name; leave the application.
  void LoadScene(const std::string& name);
  void Quit();
  void UpdateIndicatorHealth();
  void UpdateIndicatorHealth(float percent);
  // The weapon with that id among the character's weapons, or null.
  WeaponHands* FindWeapon(const std::string& id) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  static void DeclareMethods(engine::MethodTable& m);

 private:
  void CollectWeapons();
  void PoseWeapon(WeaponHands& w);
  void ShowWeaponButtons();
  // What the next scene takes over, kept up to date while the scene runs: once the character is
  // being destroyed its weapons' handles already read null.
  void RememberCarried();
  struct Carried {
    std::string current, main, backup;
    int magazineMain = -1, magazineBackup = -1;
  } carried_;
  float _scores = 0;
  ENGINE_STATIC_RESET(ResetStatics);
};

}  // namespace game
