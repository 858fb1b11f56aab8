/*
 * Keeps the wall's health, its bar, its tilt and its collapse in step. Start takes over the health
 * carried from the previous scene, OnStrikeZombie lowers it and starts a shake, and Update lets
 * the shake die down. At zero, Break clears `onStage`, and from then on Update walks the player
 * back, turns his buttons on and removes what is left of the wall. `currentHealth` and `onStage`
 * are static, so they outlive a single wall.
 */
#include "zombies/zombie_barricade.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {
void ShowWallBarFrame(engine::RectTransform* bar, bool shown, bool toFront) {
  engine::Transform* frame = bar ? bar->transform()->parent() : nullptr;
  if (!frame) return;
  if (toFront) frame->SetAsLastSibling();
  frame->gameObject()->SetActive(shown);
}
}  // namespace

void ZombieBarricade::Start() {
  onStage = this;
  // A negative value means nothing has been carried yet, so the wall's own health starts the run.
  if (currentHealth < 0) currentHealth = health;
  currentHealth = std::clamp(currentHealth, 0.0f, maxHealth);
  health = currentHealth;
  UpdateInidicatorHealth(health);
  if (health > 0) return;
  // Broken in an earlier scene of the run: it lies in pieces from the start, silently.
  if (engine::AudioSource* s = sourceAudio.Get()) engine::Destroy(s);
  // Without a source, Break has nothing to play its sound on, which keeps this collapse silent.
  sourceAudio = nullptr;
  if (AnimatorSprite* a = animatorWall.Get()) a->GotoAndStop(a->totalFrames());
  // Zero damage skips the shake and the hit sound but still reaches Break, because health is
  // already 0.
  OnStrikeZombie(0);
}

float ZombieBarricade::UpdateInidicatorHealth(float value) {
  // Rounded down to whole hundredths: 57.9 of 100 fills 0.57 of the bar. The frame is hidden at 1
  // and comes back, in front of its siblings, once the wall is damaged.
  const float f = engine::mathf::Clamp01(std::floor(value / maxHealth * 100.0f) / 100.0f);
  engine::RectTransform* bar = indicatorHealth.Get();
  if (!bar) return f;
  const engine::Transform* frame = bar->transform()->parent();
  if (f >= 1)
    ShowWallBarFrame(bar, false, false);
  else if (frame && !frame->gameObject()->activeSelf())
    ShowWallBarFrame(bar, true, true);
  const engine::Vector3 s = bar->transform()->localScale();
  bar->transform()->SetLocalScale({f, s.y, s.z});
  if (auto* g = bar->gameObject()->GetComponent<engine::Graphic>())
    g->color = engine::Color::Lerp({1, 0.92f, 0.016f, 1}, {0, 1, 0, 1}, f);
  return f;
}

void ZombieBarricade::TakeCarriedHealth() {
  if (broken_ || currentHealth < 0) return;
  health = std::clamp(currentHealth, 0.0f, maxHealth);
  const float a = engine::mathf::Lerp(angleBreak, 0, UpdateInidicatorHealth(health));
  // Equal ends and a zero shake keep an earlier strike's swing from pulling the wall back to its
  // old tilt.
  rotationWallEnd_ = rotationWallStart_ = a;
  rotate_ = 0;
  transform()->SetLocalEulerZ(a);
}

void ZombieBarricade::OnStrikeZombie(float damage) {
  if (broken_) return;
  health = std::max(health - damage, 0.0f);
  // Just the carried value is rounded; `health` keeps its fraction for the rest of this scene.
  currentHealth = std::nearbyint(health);  // the default rounding mode: halves to even
  if (health > 0 && damage > 0) {
    const float f = UpdateInidicatorHealth(health);
    const float a = engine::mathf::Lerp(angleBreak, 0, f);
    transform()->SetLocalEulerZ(a);
    rotationWallEnd_ = transform()->localEulerZ();
    // The swing starts past the resting tilt and settles back onto it. With angleBreak 20 and
    // health 75 the wall rests at 5 degrees and starts between 6 and 7.5.
    rotationWallStart_ = engine::Random::RangeFloat(a + 1, a + 2.5f);
    rotate_ = 1;
    // A hit sound already under way is not cut off at its start. Without a break sound its
    // length counts as 0.
    if (engine::AudioSource* s = sourceAudio.Get()) {
      const engine::AudioClip* brk = soundBreak.Get();
      const float quarter = brk ? brk->length() / 4 : 0.0f;
      // With a break sound of 2 seconds, a new strike leaves the running sound alone for its first
      // 0.5 seconds and restarts it after that.
      if (!(s->isPlaying() && s->time() <= quarter)) {
        s->set_clip(soundDamage.Get());
        if (s->clip()) s->Play();
      }
    }
  }
  // The exact comparison works because std::max above stops health at precisely 0.
  if (health == 0) Break();
}

void ZombieBarricade::Break() {
  broken_ = true;
  if (engine::RectTransform* bar = indicatorHealth.Get()) ShowWallBarFrame(bar, false, false);
  // ZombieBehaviour reads `onStage` every frame, so clearing it lets the zombies walk on. The
  // check keeps this wall from clearing another one that has taken the place since.
  if (onStage.Get() == this) onStage = nullptr;
  if (AnimatorSprite* a = animatorWall.Get()) a->Play();
  transform()->SetLocalEulerZ(0);
  rotate_ = 0;
  for (engine::Collider2D* c : gameObject()->GetComponents<engine::Collider2D>()) engine::Destroy(c);
  engine::AudioSource* s = sourceAudio.Get();
  if (s && soundBreak.Get()) {
    s->set_clip(soundBreak.Get());
    s->Play();
  }
}

void ZombieBarricade::Update() {
  if (health == 0) {
    engine::Component* mover = player.Get();
    // Without a mover the clean-up below is not reached, and the broken wall's components stay.
    if (!mover) return;
    if (mover->transform()->position().x > targetPositionX) {
      mover->CallMethod("MoveLeft");
      return;
    }
    mover->CallMethod("MoveStop");
    for (const auto& ref : buttonsControlls)
      if (engine::GameObject* b = ref.Get()) b->SetActive(true);
    if (engine::RectTransform* bar = indicatorHealth.Get()) engine::Destroy(bar->gameObject());
    if (AnimatorSprite* a = animatorWall.Get()) engine::Destroy(a);
    engine::Destroy(this);
    return;
  }
  if (rotate_ <= 0) return;
  // The shake falls from 1 to 0 at 4 per second, so it lasts a quarter of a second.
  rotate_ = std::max(0.0f, rotate_ - 4 * engine::Time::deltaTime());
  transform()->SetLocalEulerZ(engine::mathf::Lerp(rotationWallEnd_, rotationWallStart_, rotate_));
}

void ZombieBarricade::OnDestroy() {
  if (onStage.Get() == this) onStage = nullptr;
}

}  // namespace game
