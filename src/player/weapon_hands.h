// WeaponHands: one weapon held by the zombie-mode character (firearm, bow, launcher). Every weapon
// sits inactive under the character; the Player activates the one in hand. It owns the rate of
// fire, the trigger discipline (automatic or one shot per pull), the magazine and the reload chain
// played on its flip-book (one magazine, shell by shell with an early close, one round after every
// shot, a bolt or pump after an empty magazine), recoil and spread, the aiming laser, the sounds bound
// to frames, shell and magazine ejection, and it hands each shot to its cartridge.
//
// A weapon is never ready to fire while it reloads: a held trigger waits for the reload to end
// (a trigger press during a shell-by-shell reload closes it early instead).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation/animator_sprite.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "player/weapon_shell.h"
#include "player/weapon_shot_effect.h"

namespace game {

class WeaponCartridge;
struct HitBullet;

struct NameAnimationFire {
  std::string animation;  // a sequence of the weapon's flip-book
  engine::Ref<WeaponShotEffect> fire;
};

struct SoundFrameAnimation {
  std::string frame;  // sprite name
  engine::Ref<engine::AudioClip> sound;
};

class WeaponHands : public engine::Component {
  ENGINE_COMPONENT(WeaponHands)
 public:
  static constexpr float maxDeltaTime = 0.04f;
  // Shells and magazines are thrown (a game setting).
  static inline bool shells = true;

  std::string ID = "ak12";
  float recoil = 0;
  int recoilSteps = 1;
  float recoilMax = 0;
  float recoilDecrease = 0;
  float shotDirection = 0;
  float randomShotAngle = 0;
  float boltX = 0, boltY = 0;  // muzzle in local space
  float boltAngle = 0;
  bool automat = false;
  int shotsInMinute = 750;
  int magazineMax = 30;
  float scaleAngleScatter = 1;
  float delayBullet = 0;
  std::shared_ptr<WeaponCartridge> cartridge;
  engine::Ref<engine::AudioClip> audioShot;
  std::vector<NameAnimationFire> shotAnimations;
  std::string addBulletAnim, anotherBulletAnim, completeReloadAnim, boltAnim, reloadCompleteAnim, onEnableAnim;
  int addBulletsReload = 1;
  int stepAnimationShot = 1;
  float timeFreezeShot = 0;
  std::vector<SoundFrameAnimation> soundsAnimation;
  SourceWeaponShell shell;
  SourceWeaponShell magazineAnimation;
  engine::Ref<engine::SpriteRenderer> renderInSpare;
  // The laser: a thin sprite stretched along the weapon's x axis from the muzzle.
  engine::Ref<engine::SpriteRenderer> laser;
  float distLaser = 123;
  uint32_t laserLayers = 0;  // what the laser stops at once a bullet has hit something

  bool stateReload = false;
  engine::Ref<AnimatorSprite> animator;
  engine::Ref<engine::AudioSource> audioSource;
  float timePauseShot = 0;
  float recoilSpeed = 0;
  float pauseShot = 0;
  bool laserLastValue = true;
  bool currentTriggerShot = true;
  bool abortAddBullets = false;
  int numShots = 0;
  double timeMarkAnimationShot = 0;
  engine::Ref<engine::Collider2D> bulletHitCollider;
  bool emptyMagazine = false;
  bool runShell = false, runMagazin = false;

  // Reads 1 without a magazine, else min(magazineMax, bullets), kept.
  int magazine();
  void set_magazine(int value);
  int magazCurrent() const { return magazCurrent_; }

  bool IsReady(bool trigger);
  void OnKeyShot(bool keyDown);
  void Shot(float distToAim);
  bool StartReload();
  void AddBullets(int bullets);
  void StopReload();
  float GetRecoil(float deltaTime);
  engine::Vector3 GetPositionBolt() const;
  float GetAngleBolt() const;
  void SetActiveLaser(bool active);
  void SetActiveLaser() { SetActiveLaser(laserLastValue); }
  void SetActiveRenderSpare(bool value);
  void DestroyWeapon();
  void OnHitBullet(const HitBullet& hit);
  void AnimationShot();
  // The name of the sequence on the flip-book, empty without one.
  const std::string& currentSequence() const;
  bool laserOn() const { return laserOn_; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  static void DeclareMethods(engine::MethodTable& m);

 private:
  void ShotBullets(float distToAim);
  void PlaySequence(const std::string& name);
  void ReloadStep();
  void FrameEffects();
  void SetLaserLength(float length);
  int magazCurrent_ = 1000000;
  int lastFrameID_ = -1;
  bool laserOn_ = false;
  bool awoken_ = false;
};

}  // namespace game
