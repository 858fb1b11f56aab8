// ZombieInHome: the zombie. It sits on the root of a zombie object that holds an animated skeleton
// of sprite parts and, asleep until death, a ragdoll of bodies and hinge joints that mirrors it.
// While it lives, its animator poses the parts and its brain (made by its characteristic) walks it
// and picks the states that walk, run, strike and eat; bullets, kicks and damage areas hurt it. At
// death the ragdoll takes over where the pose left it, the corpse falls, can be kicked, and once
// it lies at rest it is frozen into a static picture of sprites.
//
// Process-wide lists (the corpse ring, the zombies of the scene) hold weak handles: they read null
// once their zombie is gone, and each use skips and drops those.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "damage/animation_area_damage.h"
#include "damage/ragdoll_muscles.h"
#include "damage/rigidbody_render.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "zombies/entity_behaviour.h"
#include "zombies/weapon_cartridge_entity.h"
#include "zombies/zombie_hit.h"
#include "zombies/zombie_listener.h"

namespace game {

class AreaDamage;
class DamageOfSprite;
class DestroyBodyJoints;
class SpliceBody;
class DestroyJoint;
class ZombieCharacteristic;

// A body part that passes bullet damage to the zombie's health, scaled by the part's toughness.
struct PartBodyDamage {
  engine::Ref<engine::Collider2D> partBody;
  float health = 10;
  float scaleDamage = 1;  // floor(10 / health * 100) / 100, at start
};

// Hit triggers that are live only while the named animation state plays.
struct AnimationColliderTrigger {
  std::string nameOrTag;
  std::vector<engine::Ref<engine::Collider2D>> triggers;
};

class ZombieInHome : public HittableEntity, public IAnimationAreaZombie {
  ENGINE_COMPONENT(ZombieInHome)
 public:
  enum class ModeMove { Default = 0, StandBreakLeg = 1 };

  static constexpr float distStrikePlayer = 3.5f;
  static constexpr float minDeltaTime = 0.05f;
  static constexpr float distStrikeZombie = 3.0f;
  static constexpr int ragdollEffects = 5;

  // Corpses on the floor, newest first; the length is the setting maxRagdolls.
  static std::vector<engine::Ref<ZombieInHome>>& ragdolls();
  // Every zombie active in the scene.
  static std::vector<engine::Ref<ZombieInHome>>& entities();
  static inline std::string lastPlaySound;
  static int maxRagdolls() { return static_cast<int>(ragdolls().size()); }
  // A new empty ring of that length (at least one slot).
  static void set_maxRagdolls(int n);
  // Forgets every process-wide list (a new scene, a test).
  static void ResetStatics();

  // --- settings (the template's; the spawner overrides some) ---
  std::shared_ptr<ZombieCharacteristic> character;
  float damageStrike = 1;
  engine::Ref<engine::PhysicsMaterial2D> materialBody;
  float scaleSpeedMove = 0;
  float speedMove = 0;
  engine::Color colorBody{1, 1, 1, 1}, colorLegs{1, 1, 1, 1};
  std::vector<engine::Ref<engine::SpriteRenderer>> spritesOfBody, spritesOfLegs;
  float floor = 0;
  std::vector<engine::Ref<engine::Rigidbody2D>> rigidbodies;
  std::vector<engine::Ref<engine::SpriteRenderer>> spritesRigidbodies;
  std::vector<engine::Ref<engine::HingeJoint2D>> muscleJoints;
  engine::Ref<engine::Transform> body;
  float timerBullet = 5;
  // Seconds after death at which the dead zombie's object is hidden; 0 keeps corpses on the floor
  // (until the freeze or the ring takes them), for scenes where bodies pile up.
  float timeHideDead = 1.5f;
  std::shared_ptr<const engine::Controller> controllerBreakLegs;
  std::vector<std::shared_ptr<engine::AudioClip>> soundsRage, soundsPain, soundsDie, soundsSliceJoints, soundsStrike,
      soundsEat;
  std::vector<PartBodyDamage> triggetHealth;
  std::vector<AnimationColliderTrigger> animationTriggers;
  std::vector<engine::Ref<engine::Collider2D>> triggersBreakLegs;
  // Reactions to named damage areas: a pain state, a lame leg, broken legs.
  std::vector<AnimationAreaDamage> playAnimationArea;

  // --- state ---
  engine::Ref<engine::Animator> animator;
  std::unique_ptr<EntityBehaviour> entityBehaviour;
  engine::Ref<IZombieListener> eventListener;  // the spawner
  float maxScores = 40;
  bool dieOnCutLoose = false;  // a rescued person dies when a part of it is cut loose

  ZombieInHome() = default;
  // A copy takes the settings; the brain, the ragdoll bindings and the muscles are made anew.
  ZombieInHome(const ZombieInHome& o);

  // --- engine callbacks ---
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  static void DeclareMethods(engine::MethodTable& m);

  // --- movement and speed ---
  void SetScaleSpeed(float scale);
  void AddScaleSpeed();
  void StartMove(float speed) { speedMove = speed; }
  void Stand();
  bool IsStand() const;
  void SwitchMoveLame() override;
  void SwitchMoveBreakLeg() override;
  void SwitchBreakLeg(const std::string& state) override;
  bool CheckTriggerModeMove(const engine::Collider2D* trigger) const;
  ModeMove modeMove() const { return modeMove_; }

  // --- animation operations ---
  void AnimatorPlay(const std::string& state) override;
  void AnimatorPlayStand(const std::string& state) override;
  void AnimatorPlayInMove(const std::string& state) override;
  void AnimatorCrossFade(const std::string& state);
  // Layer 0's current state, or an invalid record once the animator is gone.
  engine::AnimatorStateInfo CurrentState() const;

  // --- hooks of animation events ---
  void AttackStrike();
  void PlayerEventEath();
  void DamageFromArea(int damage);
  void PlaySoundRage();
  void PlaySoundPain();
  void PlaySoundStrike();
  void PlaySound(engine::AudioClip* clip);
  void PlaySoundOnce(engine::AudioClip* clip);
  void PlaySoundOneClip(engine::AudioClip* clip);

  // --- hits, reactions and death ---
  void OnSwitchTriggers(bool value) override;
  void OnHitBullet(const HitBullet& hit) override;
  void OnHit(const ZombieHit& hit);
  void OnStateAreaActivation(AreaDamage* area);
  void OnDamageSprite(DamageOfSprite* comp);
  void OnDestroyJoint(DestroyJoint* comp);
  void OnDestroyBodyJoints(DestroyBodyJoints* comp);
  // A limb cut in two: the zombie dies and its ragdoll takes the lower half as one more body.
  void OnSpliceBody(SpliceBody* comp);
  void BreakHingeJoint(engine::HingeJoint2D* joint);
  void ShowMeat(engine::Transform* part);
  void Death() override;
  void DisableRagdollPhysic();
  void DisableRagdollPhysic(float time);
  void DeadDelay();
  static bool EnableRagdollEffects();

  // Lower objects are drawn in front: every sorting group of the scene gets 1 + the number of
  // groups that stand strictly higher.
  static void UpdateSortingOrder();
  // The player's kick over zombies and corpses; true when all hits landed on zombies.
  static bool PlayerStrike(engine::Transform* player, int numHits, const std::function<void()>& onHit);

  const std::vector<RigidbodyRender>& ragdollRender() const { return ragdollRender_; }
  const std::vector<MuscleTimeReflex>& reflexMuscles() const { return reflexMuscles_; }
  const std::vector<MuscleJointLimits>& limitsMuscles() const { return limitsMuscles_; }
  bool frozen() const { return frozen_; }

 private:
  void RefreshEntities();
  void PlaySliceSound();
  engine::AudioClip* RandomClip(const std::vector<std::shared_ptr<engine::AudioClip>>& list) const;
  engine::Routine SpeedRecovery(float speed, float scale, float time);
  void FreezeCorpse();
  static void PushIntoRing(ZombieInHome* zombie);

  engine::Ref<engine::AudioSource> sound_;
  engine::Vector3 startPositionBody_{};
  float angleBodyBullet_ = 0, angleBodyTimer_ = 0;
  int32_t angleBodyState_ = 123;
  std::vector<engine::Ref<engine::SpriteRenderer>> spritesMeat_;
  std::vector<RigidbodyRender> ragdollRender_;
  std::vector<MuscleJointLimits> limitsMuscles_;
  std::vector<MuscleTimeReflex> reflexMuscles_;
  ModeMove modeMove_ = ModeMove::Default;
  bool rageIsPlayed_ = false;
  bool frozen_ = false;
};

}  // namespace game
