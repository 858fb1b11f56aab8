// ZombieBarricade: the wall the zombies strike before they reach the player. Zombies stop at its
// line and strike it (ZombieBehaviour calls OnStrikeZombie); the wall loses health, tilts further
// towards the player with every hit and shakes, and at zero it breaks: its flip-book plays, its
// collider goes, the zombies no longer stop, the player is walked back to a line and gets his
// controls, and then the wall's components go.
//
// The process-wide part: the wall's health carried between scenes of a run (−1 until a wall or
// the run's save sets it; stored whole, halves to even) and the wall standing in the loaded scene.
// The player's mover is driven by its named moves ("MoveLeft", "MoveStop"), so the wall needs no
// more of the player than a component that answers them.
#pragma once

#include <vector>

#include "animation/animator_sprite.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"

namespace engine {
class RectTransform;
}

namespace game {

class ZombieBarricade : public engine::Component {
  ENGINE_COMPONENT(ZombieBarricade)
 public:
  static constexpr float maxHealth = 100.0f;
  static inline float currentHealth = -1.0f;
  static inline engine::Ref<ZombieBarricade> onStage;

  static void ResetStatics() {
    currentHealth = -1.0f;
    onStage = nullptr;
  }
  ENGINE_STATIC_RESET(ResetStatics);

  float health = 100;
  // The health bar; its parent object is the bar's frame.
  engine::Ref<engine::RectTransform> indicatorHealth;
  // The player's mover (answers "MoveLeft" and "MoveStop").
  engine::Ref<engine::Component> player;
  float targetPositionX = 0;
  engine::Ref<AnimatorSprite> animatorWall;
  engine::Ref<engine::AudioSource> sourceAudio;
  engine::Ref<engine::AudioClip> soundDamage, soundBreak;
  float angleBreak = 0;  // the tilt at zero health, degrees
  std::vector<engine::Ref<engine::GameObject>> buttonsControlls;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // A zombie's strike.
  void OnStrikeZombie(float damage);
  // A standing wall takes the carried health (a repair paid during the fight): its bar and its
  // tilt follow. A broken wall stays broken.
  void TakeCarriedHealth();
  // Sizes and colours the bar for `health`; returns the fill fraction.
  float UpdateInidicatorHealth(float value);

  float shake() const { return rotate_; }
  bool broken() const { return broken_; }

 private:
  void Break();
  float rotate_ = 0;
  float rotationWallStart_ = 0, rotationWallEnd_ = 0;  // z, degrees
  bool broken_ = false;
};

}  // namespace game
