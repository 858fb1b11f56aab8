// Projectile weapons: bows, fire throwers and rocket launchers launch objects that fly under reduced
// gravity, test their path with a short ray each physics step and, on contact, fire an ordinary
// bullet trace from where they are (so the damage goes through the same hit records as bullets).
// Each hit of that trace comes back to the projectile, which reacts:
//   WeaponArrow       sticks into flesh (drawn behind the part) or bounces off anything else
//   WeaponFireRocket  sticks and burns, dealing its damage once, then dies out; no two on one spot
//   WeaponRocket      explodes: the scene's one explosion object and a camera shake
// WeaponCartridgeArrows launches them and keeps the entities' hit triggers on while any of its
// projectiles flies and for `timeTriggers` after the last launch; a weapon put away switches them
// off unless one of its projectiles is still in the air.
#pragma once

#include <vector>

#include "animation/animator_sprite.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_material_2d.h"
#include "player/weapon_cartridge.h"

namespace game {

class WeaponCartridgeArrows;
class Entity;

class WeaponBaseArrow : public engine::Component {
 public:
  float speed = 80;
  float timerLive = 3;
  float scaleGravity = 0.25f;
  float distLivedEntity = 20;

  virtual void OnShot(WeaponHands& weapon, WeaponCartridgeArrows& cartridge);
  virtual void OnHitBullet(const HitBullet& /*hit*/) {}
  bool flying() const { return flying_; }

 protected:
  // One flight step; true when the ray along the facing found a target (moved to `at`).
  bool FlightStep(float rayLength, engine::Vector2& hitPoint, engine::Vector2& direction);
  // Which colliders count: not the one the launch started in; an entity's only if it lives or the
  // projectile may hit the dead.
  bool IsTarget(const engine::Collider2D* c) const;
  void Strike();
  void Land();
  void OnDestroy() override { Land(); }

  engine::Ref<WeaponHands> weapon_;
  engine::Ref<WeaponCartridgeArrows> cartridge_;
  engine::Ref<engine::Collider2D> startHitCollider_;
  engine::Vector2 currentSpeed_{};
  bool hitInDead_ = true;
  bool flying_ = false;
};

class WeaponArrow : public WeaponBaseArrow {
  ENGINE_COMPONENT(WeaponArrow)
 public:
  engine::Ref<engine::PhysicsMaterial2D> materialBody;  // flesh: the arrow sticks
  engine::Ref<engine::Sprite> spriteHit;
  bool isHited = false;
  void OnShot(WeaponHands& weapon, WeaponCartridgeArrows& cartridge) override;
  void OnHitBullet(const HitBullet& hit) override;
  void FixedUpdate() override;

 private:
  bool bounced_ = false;
  float spin_ = 0;
};

class WeaponFireRocket : public WeaponBaseArrow {
  ENGINE_COMPONENT(WeaponFireRocket)
 public:
  engine::Vector2 slideExplode{0.1f, 0.1f};
  engine::Ref<engine::PhysicsMaterial2D> floorWall;
  float damage = 1;  // dealt once while burning on an entity
  void OnShot(WeaponHands& weapon, WeaponCartridgeArrows& cartridge) override;
  void OnHitBullet(const HitBullet& hit) override;
  void FixedUpdate() override;
  bool burning() const { return burning_; }

 private:
  engine::Ref<Entity> entityHit_;
  float timeDamage_ = 0;
  float disableAngle_ = 0;
  bool burning_ = false;
};

class WeaponRocket : public WeaponBaseArrow {
  ENGINE_COMPONENT(WeaponRocket)
 public:
  float distanceSnake = 0.1f, timeSnake = 0.5f, periodSnake = 6;
  engine::Ref<engine::AudioClip> soundHit;
  engine::Vector2 slideExplode{0.3f, 0.3f};
  engine::Ref<AnimatorSprite> objectExplode;  // template of the explosion
  // The scene's one explosion, made from the first rocket's template.
  static inline engine::Ref<AnimatorSprite> objectHitStage;

  void OnShot(WeaponHands& weapon, WeaponCartridgeArrows& cartridge) override;
  void OnHitBullet(const HitBullet& hit) override;
  void FixedUpdate() override;
  bool exploded() const { return exploded_; }

 private:
  engine::Vector3 startCamera_{};
  float shake_ = 0, speedSnake_ = 0;
  bool exploded_ = false;
};

class WeaponCartridgeArrows : public WeaponCartridge {
 public:
  engine::Ref<WeaponBaseArrow> originalArrow;
  int numArrows = 1;
  float angleScatter = 0, evenlySpread = 0;
  float timeTriggers = 0.8f;
  float distHitArrow = 20;

  void Shot(WeaponHands& weapon, float distToAim) override;
  void OnHitBullet(const HitBullet& hit) override;
  float GetScaleScoresBullet() const override {
    return 1.0f / static_cast<float>(std::max(1, sourceBullets.bullets) + std::max(1, numArrows));
  }
  void UpdateWeapon(WeaponHands& weapon) override;
  void OnWeaponDisable(WeaponHands& weapon) override;

  // Re-asserts the triggers (a flying projectile, every physics step).
  void ActivateTriggers();
  // The projectile strikes: the trace runs from it, or it is too far from the weapon and goes.
  void ShotArrow(WeaponBaseArrow& arrow, float distToAim);
  // False when a living entity stands within distLivedEntity of the launch point.
  static bool HitToDead(engine::Vector2 startPosition, float distLivedEntity);
  void Landed(WeaponBaseArrow& arrow);
  int idShotTrigger() const { return GetInstanceID(); }

 private:
  void ReleaseTriggersIfDone(bool weaponAway);
  engine::Ref<WeaponHands> weapon_;
  engine::Ref<WeaponBaseArrow> arrowHit_;
  std::vector<engine::Ref<WeaponBaseArrow>> flying_;
  double triggersUntil_ = 0;
};

}  // namespace game
