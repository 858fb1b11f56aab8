/*
 * Replays short sprite effects at the muzzle. OnShot walks the chain and has ShotOne put each
 * effect back at its rest place with a new velocity and sequence; Update then moves it in the
 * parent's space and deactivates it once the animator no longer plays.
 */
#include "player/weapon_shot_effect.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {

namespace {}

void WeaponShotEffect::Awake() {
  // ShotOne calls this too, for an effect that was inactive until its first shot. Running it once
  // keeps a moved position from being stored as the rest place.
  if (prepared_) return;
  prepared_ = true;
  animator_ = GetComponent<AnimatorSprite>();
  if (AnimatorSprite* a = animator_.Get()) {
    a->Stop();
    if (engine::SpriteRenderer* r = a->render()) r->set_sprite(static_cast<engine::Sprite*>(nullptr));
  }
  startPosition_ = transform()->localPosition();
}

void WeaponShotEffect::OnShot() {
  // A chain that loops back on itself stops at the first repeat.
  WeaponShotEffect* effect = this;
  // One shot fires at most 16 effects, whatever the links look like.
  for (int guard = 0; effect && guard < 16; ++guard) {
    effect->ShotOne();
    WeaponShotEffect* next = effect->nextEffectShot.Get();
    if (next == this) break;
    effect = next;
  }
}

void WeaponShotEffect::ShotOne() {
  gameObject()->SetActive(true);
  Awake();
  transform()->SetLocalPosition(startPosition_);
  set_enabled(true);
  // speedMax is added on top of speedMin: 2 and 3 give speeds from 2 to 5.
  const float speed = speedMin + engine::Random::Value() * speedMax;
  const float angle = direction + engine::Random::RangeFloat(-directionRange, directionRange);
  currentSpeed_ = {std::cos(angle * engine::mathf::kDeg2Rad) * speed,
                   std::sin(angle * engine::mathf::kDeg2Rad) * speed};
  if (currentSpeed_.x != 0 || currentSpeed_.y != 0)
    transform()->SetLocalEulerZ(randomRotate ? static_cast<float>(engine::Random::RangeInt(0, 360)) : angle);
  else
    set_enabled(false);
  if (AnimatorSprite* a = animator_.Get()) {
    // A shot that arrives while the previous sequence still plays moves on to another sequence;
    // otherwise a random one starts.
    if (a->isPlaying()) {
      a->SwitchNextAnimation();
      a->PlayRandomFrame(3);
    } else {
      a->SwitchRandomAnimation();
      a->GotoAndPlay(1);
    }
    if (engine::SpriteRenderer* r = a->render()) {
      if (flipX) r->set_flipX(engine::Random::Value() < 0.5f);
      if (flipY) r->set_flipY(engine::Random::Value() < 0.5f);
    }
  }
}

void WeaponShotEffect::Update() {
  const float dt = engine::Time::deltaTime();
  engine::Vector3 p = transform()->localPosition();
  transform()->SetLocalPosition({p.x + currentSpeed_.x * dt, p.y + currentSpeed_.y * dt, 0});
  const AnimatorSprite* a = animator_.Get();
  if (!a || !a->isPlaying()) gameObject()->SetActive(false);
}

}  // namespace game
