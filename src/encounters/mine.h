// Mine: a mine laid on the floor in front of the barricade. It arms a moment after it lands; a
// living zombie stepping within `radiusTrigger` sets it off: it beeps, its light blinks faster,
// and after `timeFuse` it explodes, dealing `damage` to every living zombie within `radiusDamage`
// and throwing the dead away from it, with its flip-book blast and sound. Then it is gone.
#pragma once

#include "animation/animator_sprite.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class Mine : public engine::Component {
  ENGINE_COMPONENT(Mine)
 public:
  float timeArm = 0.5f;
  float radiusTrigger = 1.0f;
  float radiusDamage = 2.2f;
  float damage = 60;
  float timeFuse = 0.6f;
  float push = 1.2f;  // impulse on each part of a zombie it kills
  engine::Ref<engine::SpriteRenderer> light;
  engine::Ref<AnimatorSprite> blast;  // shown when it explodes
  engine::Ref<engine::AudioSource> source;
  engine::Ref<engine::AudioClip> soundBeep, soundExplode;

  bool triggered() const { return fuse_ >= 0; }
  bool exploded() const { return exploded_; }

  void Update() override;
  // Sets the fuse going (a zombie came close); a second call changes nothing.
  void Trigger();
  void Explode();

 private:
  bool ZombieClose() const;
  float age_ = 0;
  float fuse_ = -1;  // seconds since triggered, −1 while waiting
  float nextBeep_ = 0;
  bool exploded_ = false;
};

}  // namespace game
