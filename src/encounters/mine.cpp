/*
 * Update carries the mine through its stages: age_ runs up to timeArm, ZombieClose then calls
 * Trigger, fuse_ runs up to timeFuse, and Explode deals the damage once. A negative fuse_ means
 * waiting, and exploded_ ends all further work while the object lingers.
 */
#include "encounters/mine.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody_2d.h"
#include "zombies/zombie_in_home.h"

namespace game {

namespace {
// Where a zombie stands for the mine: its torso when it has one.
engine::Vector3 MineZombieAt(const ZombieInHome& z) {
  const engine::Transform* torso = z.body.Get();
  return torso ? torso->position() : z.transform()->position();
}
}  // namespace

// Only the distance along x counts here, whatever the zombie's height, while Explode measures in
// both axes.
bool Mine::ZombieClose() const {
  const engine::Vector3 at = transform()->position();
  for (const auto& ref : ZombieInHome::entities()) {
    const ZombieInHome* z = ref.Get();
    if (z && !z->isDead && std::fabs(MineZombieAt(*z).x - at.x) <= radiusTrigger) return true;
  }
  return false;
}

void Mine::Update() {
  if (exploded_) return;
  const float dt = engine::Time::deltaTime();
  age_ += dt;
  if (fuse_ < 0) {
    if (age_ >= timeArm && ZombieClose()) Trigger();
    return;
  }
  fuse_ += dt;
  if (fuse_ >= nextBeep_) {
    // With a fuse of 0.6 s the beeps fall due at 0, 0.15, 0.3 and 0.45 s.
    nextBeep_ += timeFuse / 4;
    if (engine::AudioSource* s = source.Get(); s && soundBeep.Get()) s->PlayOneShot(soundBeep.Get());
  }
  // Lit for the first half of every tenth of a second: at 0.32 s the remainder is 0.2, so on; at
  // 0.37 s it is 0.7, so off.
  if (engine::SpriteRenderer* l = light.Get()) l->set_enabled(std::fmod(fuse_ * 10, 1.0f) < 0.5f);
  if (fuse_ >= timeFuse) Explode();
}

void Mine::Trigger() {
  if (fuse_ >= 0 || exploded_) return;
  fuse_ = 0;
  nextBeep_ = 0;
  engine::Log::Info("Mine " + objectName() + ": beep");
}

void Mine::Explode() {
  if (exploded_) return;
  // Set before any damage is dealt, so a call arriving during the loop returns at once.
  exploded_ = true;
  const engine::Vector3 at = transform()->position();
  int killed = 0;
  // Copied: a death may change the registry.
  const std::vector<engine::Ref<ZombieInHome>> all = ZombieInHome::entities();
  for (const auto& ref : all) {
    ZombieInHome* z = ref.Get();
    if (!z || z->isDead) continue;
    const engine::Vector3 p = MineZombieAt(*z);
    const float dx = p.x - at.x, dy = p.y - at.y;
    if (std::hypot(dx, dy) > radiusDamage) continue;
    z->HealthDamage(damage);
    // Only zombies killed by this blast are thrown; survivors keep their footing.
    if (!z->isDead) continue;
    ++killed;
    const float side = dx < 0 ? -1.0f : 1.0f;
    for (const auto& rb : z->rigidbodies)
      if (engine::Rigidbody2D* b = rb.Get()) b->AddForce({side * push, push * 0.8f}, engine::ForceMode2D::Impulse);
  }
  engine::Log::Info("Mine " + objectName() + ": exploded, " + std::to_string(killed) + " zombies killed");
  if (engine::SpriteRenderer* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->set_enabled(false);
  if (engine::SpriteRenderer* l = light.Get()) l->set_enabled(false);
  if (AnimatorSprite* b = blast.Get()) {
    b->gameObject()->SetActive(true);
    b->GotoAndPlay(1);
  }
  if (engine::AudioSource* s = source.Get(); s && soundExplode.Get()) s->PlayOneShot(soundExplode.Get());
  // The delay leaves the blast and its sound time to play.
  engine::Destroy(gameObject(), 1.5f);
}

}  // namespace game
