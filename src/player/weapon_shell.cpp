/*
 * Throws small objects out of a weapon, drawing them from a fixed pool. Once Prepare has filled
 * the pool, each Reset on the source takes the next copies in turn, derives a world position and
 * angles from the weapon's transform and hands them to the copy's own Reset. Update then carries
 * that copy frame by frame. Prepare has to come first, since an empty pool throws nothing.
 */
#include "player/weapon_shell.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/physics_2d.h"

namespace game {

namespace {}

void WeaponShell::Awake() {
  if (!render) render = GetComponent<engine::SpriteRenderer>();
}

void WeaponShell::Start() {
  // A pooled copy waits hidden until its first throw.
  if (!launched_) gameObject()->SetActive(false);
}

void WeaponShell::Reset(engine::Vector3 position, engine::Sprite* sprite, float angleMove, int impulse,
                        float angleRotation) {
  // Set before activation, so a Start that runs after the throw does not hide the shell.
  launched_ = true;
  if (engine::SpriteRenderer* r = render.Get()) {
    if (sprite) r->set_sprite(sprite);
    r->set_color(engine::Color::White());
  }
  transform()->SetPosition(position);
  transform()->SetLocalEulerZ(angleRotation);
  // Rounded down to whole units: impulse 10 with a roll of 87 gives 8.7, so 8.
  const float launch = std::floor(static_cast<float>(impulse * engine::Random::RangeInt(70, 125)) / 100.0f);
  speed = {std::cos(angleMove * engine::mathf::kDeg2Rad) * launch,
           std::sin(angleMove * engine::mathf::kDeg2Rad) * launch, 0};
  // The slide follows the throw's direction; fabs drops the sign left by this copy's previous
  // throw.
  slideOnGround = std::copysign(std::fabs(slideOnGround), speed.x);
  speedRotate =
      maxSpeedRotate > minSpeedRotate ? engine::Random::RangeInt(minSpeedRotate, maxSpeedRotate) : minSpeedRotate;
  gameObject()->SetActive(true);
  set_enabled(true);
  startPosition_ = position.y;
  // Landing zeroes gravity_, so a reused copy has to fetch it again.
  gravity_ = engine::Physics2D::gravity();
  currentTimerSlide_ = timeSlide;
  normalDist_ = 1;
  landed_ = false;
}

void WeaponShell::Update() {
  const float dt = engine::Time::deltaTime();
  // Velocity and position both use the doubled step, while spin and the slide timer run on plain
  // dt.
  const float step = 2 * dt;
  speed.y += step * gravity_.y;
  engine::Vector3 p = transform()->position();
  p.x += speed.x * step;
  p.y += speed.y * step;
  if (!landed_ && speedRotate != 0) transform()->Rotate(dt * static_cast<float>(speedRotate));
  if (p.y < ground) {
    if (!landed_) {
      landed_ = true;
      speed.y = 0;
      gravity_ = {};
      transform()->Rotate(90);
      speedRotate = 0;
      if (engine::AudioClip* clip = soundGround.Get())
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(clip, 0.6f);
    }
    p.y = ground;
    currentTimerSlide_ = std::max(0.0f, currentTimerSlide_ - dt);
    speed.x = timeSlide > 0 ? engine::mathf::Lerp(0, slideOnGround, currentTimerSlide_ / timeSlide) : 0;
  }
  transform()->SetPosition(p);
  if (hide) {
    const float span = std::fabs(ground - startPosition_);
    // Opaque in the upper half of the drop, fading in the lower: from 3 to a ground of 1, height
    // 2.5 clamps to 1 and height 1.5 gives 0.5. A zero span hides the shell at once.
    normalDist_ = span > 0 ? engine::mathf::Clamp01((p.y - ground) / span * 2) : 0;
    if (engine::SpriteRenderer* r = render.Get()) r->set_color({1, 1, 1, normalDist_});
    if (normalDist_ <= 0) gameObject()->SetActive(false);
  } else if (landed_ && speed.x == 0) {
    set_enabled(false);
  }
}

void SourceWeaponShell::Prepare(const std::string& nameWeapon) {
  shells_.clear();
  const WeaponShell* tmpl = original.Get();
  if (!tmpl || numCreate <= 0) return;
  for (int i = 0; i < numCreate; ++i) {
    WeaponShell* copy = engine::Instantiate(tmpl);
    if (!copy) continue;
    copy->gameObject()->set_name(nameWeapon + "." + tmpl->gameObject()->name());
    shells_.emplace_back(copy);
  }
}

void SourceWeaponShell::Reset(const engine::Transform& weapon) {
  if (shells_.empty()) return;
  quantity = std::max(1, quantity);
  const float z = weapon.eulerZ();
  const engine::Vector2 at = weapon.TransformPoint(position);
  for (int i = 0; i < quantity; ++i) {
    // Round robin, so the copy thrown longest ago is reused even if still in flight. With three
    // copies the order is 1, 2, 0.
    current_ = (current_ + 1) % static_cast<int>(shells_.size());
    WeaponShell* shell = shells_[static_cast<size_t>(current_)].Get();
    if (!shell) continue;
    const int scatter = angleScatter > 0 ? engine::Random::RangeInt(0, angleScatter) : 0;
    shell->Reset({at.x, at.y, 0}, skin.Get(), z + static_cast<float>(angle + scatter), impulse,
                 std::floor(z) + static_cast<float>(angleRotation));
  }
}

}  // namespace game
