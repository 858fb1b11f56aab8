/*
 * Flies a spurt from the hit point and leaves a floor sprite where it comes down.
 * OnEffectHitBullet resets it through OnGetDrops and then aims it along the hit normal; Update
 * moves it each frame and, once it is below the floor, does the landing in the same call. The move
 * vector is a displacement per frame and is not scaled by frame time.
 */
#include "damage/blood_spray.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {

void BloodSpray::Awake() {
  animator_ = gameObject()->GetComponent<AnimatorSprite>();
  if (AnimatorSprite* a = animator_.Get()) startSpeedAnimation_ = a->speed;
  render_ = gameObject()->GetComponent<engine::SpriteRenderer>();
}

void BloodSpray::Start() {
  if (engine::SpriteRenderer* s = renderOnFloor.Get()) s->gameObject()->SetActive(false);
}

void BloodSpray::OnGetDrops() {
  BloodBase::OnGetDrops();
  landed_ = false;
  if (AnimatorSprite* a = animator_.Get()) {
    a->set_enabled(true);
    a->SwitchRandomAnimation();
    a->GotoAndPlay(1);
    // Drawn from the speed stored in Awake, so repeated reuse does not make the animation drift
    // slower.
    a->speed = engine::Random::RangeInt(startSpeedAnimation_ - 5, startSpeedAnimation_);
  }
  if (engine::SpriteRenderer* r = render_.Get()) r->set_enabled(true);
  if (engine::SpriteRenderer* s = renderOnFloor.Get()) s->gameObject()->SetActive(false);
  const float v = engine::Random::Value();
  transform()->SetLocalScale(
      {std::floor(engine::mathf::Lerp(60, 140, v)) / 100.0f, std::floor(engine::mathf::Lerp(140, 60, v)) / 100.0f, 0});
  // A default launch along angle 0 for callers that only wake the spray; OnEffectHitBullet
  // replaces it with the direction of the hit.
  SetMove(impulse, 0);
}

void BloodSpray::SetMove(float speed, float angle) {
  const float a = engine::Random::RangeFloat(angle - angleScatter, angle + angleScatter);
  transform()->SetLocalEulerZ(a);
  const float r = a * engine::mathf::kDeg2Rad;
  move = {engine::mathf::FloorHundredths(std::cos(r) * speed), engine::mathf::FloorHundredths(std::sin(r) * speed)};
  // The fall in Update grows with this time, so every launch has to start it from zero.
  timeMove_ = 0;
}

void BloodSpray::OnEffectHitBullet(const BloodHit& hit) {
  OnGetDrops();
  floor = FloorOf(hit);
  transform()->SetPosition({hit.point.x, hit.point.y, transform()->position().z});
  // The normal is turned into degrees because SetMove expects them and adds its scatter there: a
  // normal of (0, 1) gives 90, then 80 to 100 with the default scatter.
  SetMove(impulse, std::atan2(hit.normal.y, hit.normal.x) * engine::mathf::kRad2Deg);
}

void BloodSpray::SetObjectMove(engine::Transform* object) {
  transformMove_ = object;
  if (object) lastPositionObject_ = engine::Vector2(object->position());
}

void BloodSpray::Update() {
  const float dt = engine::Time::deltaTime();
  timeMove_ += dt;
  if (engine::Transform* m = transformMove_.Get()) {
    const engine::Vector2 now = engine::Vector2(m->position());
    if (!(now == lastPositionObject_)) {
      // The raw displacement joins a per-frame motion, so an object that moved 0.1 pushes the
      // spray 0.1 further on each later frame.
      move += now - lastPositionObject_;
      transformMove_ = nullptr;
    }
  }
  engine::Transform* t = transform();
  const engine::Vector3 p = t->position();
  // Gravity is not accumulated in move; the time in the air makes it grow. With the default -0.5
  // and frames of 0.02, the first frame falls by 0.01 and the second by 0.02.
  t->SetPosition({p.x + move.x + gravity.x * dt, p.y + move.y + gravity.y * timeMove_, p.z});
  if (t->position().y >= floor) return;
  landed_ = true;
  int frame = 0;
  if (AnimatorSprite* a = animator_.Get()) {
    frame = a->preSetFrame;
    a->Stop();
    a->set_enabled(false);
  }
  engine::SpriteRenderer* r = render_.Get();
  if (r) r->set_enabled(false);
  // No further Update runs after this, so the landing below happens once until OnGetDrops enables
  // the component again.
  set_enabled(false);
  t->SetLocalEulerZ(0);
  engine::SpriteRenderer* floorRender = renderOnFloor.Get();
  if (!floorRender || floorSprites.empty()) return;
  if (frame < 0 || frame >= static_cast<int>(floorSprites.size())) {
    if (!warnedSprites_) engine::Log::Warning("BloodSpray: fewer floor sprites than frames on " + gameObject()->name());
    warnedSprites_ = true;
    // Too few floor sprites: the last one stands in for the missing frames.
    frame = static_cast<int>(floorSprites.size()) - 1;
  }
  floorRender->set_sprite(floorSprites[static_cast<size_t>(frame)].Get());
  const bool fx = engine::Random::RangeInt(0, 2) == 0, fy = engine::Random::RangeInt(0, 2) == 0;
  floorRender->set_flipX(fx);
  floorRender->set_flipY(fy);
  if (r) {
    r->set_flipX(fx);
    r->set_flipY(fy);
  }
  floorRender->gameObject()->SetActive(true);
}

}  // namespace game
