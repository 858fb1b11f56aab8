/*
 * Keeps a puff rising from a struck spot. A hit stores the spot in the struck body's local space
 * and starts a delayed routine, which launches the first cycle through Reset. FixedUpdate then
 * moves and tints the puff and, at the end of a cycle, either relaunches it from the body's
 * current place or deactivates the object. running_ gates this and stays false from the hit until
 * Reset has found an animation to play.
 */
#include "damage/cloud_smoke_hit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace game {

void CloudSmokeHit::Awake() {
  animator_ = gameObject()->GetComponent<AnimatorSprite>();
  if (AnimatorSprite* a = animator_.Get())
    if (engine::SpriteRenderer* r = a->render()) r->set_sprite(static_cast<engine::Sprite*>(nullptr));
  // The delay is cut to whole milliseconds: a draw of 0.1234 gives 0.123 + 0.25 = 0.373 seconds.
  delayStart_ = std::floor(engine::Random::Value() * 1000.0f) / 1000.0f + 0.25f;
}

engine::Vector2 CloudSmokeHit::SpotOnBody() const {
  const engine::Transform* b = body.Get();
  return b ? b->TransformPoint({localPositionHit.x, localPositionHit.y}) : engine::Vector2{};
}

void CloudSmokeHit::OnEffectHitBullet(const BloodHit& hit) {
  body = hit.collider;
  const engine::Vector2 local = body ? body->InverseTransformPoint(hit.point) : hit.point;
  localPositionHit = {local.x, local.y, 0};
  transform()->SetPosition({hit.point.x, hit.point.y, 0});
  currentTimerLive_ = timeLive;
  running_ = false;
  if (AnimatorSprite* a = animator_.Get()) {
    a->Stop();
    if (engine::SpriteRenderer* r = a->render()) {
      r->set_sprite(static_cast<engine::Sprite*>(nullptr));
      r->set_color(colorStart);
    }
  }
  if (list.empty() || !list.front())
    if (engine::Transform* parent = transform()->parent())
      for (CloudSmokeHit* c : parent->gameObject()->GetComponentsInChildren<CloudSmokeHit>(true)) list.push_back(c);
  for (const auto& ref : list) {
    CloudSmokeHit* other = ref.Get();
    if (!other || other == this || !body || other->body.Get() != body.Get()) continue;
    // Distances are in the body's local units: with minRadius 0.25, spots 0.1 apart on both axes
    // lie 0.14 apart, so the other cloud goes.
    const engine::Vector3 d = other->localPositionHit - localPositionHit;
    if (engine::Vector2{d.x, d.y}.Magnitude() < minRadius) other->Disable();
  }
  // A delay still pending from an earlier hit would otherwise launch this cloud a second time.
  StopAllRoutines();
  StartRoutine(ResetWithDelay(hit.point));
}

engine::Routine CloudSmokeHit::ResetWithDelay(engine::Vector2 /*globalPosition*/) {
  co_await engine::Wait::Seconds(delayStart_);
  if (body)
    Reset(SpotOnBody());
  else
    Disable();
}

void CloudSmokeHit::Reset(engine::Vector2 globalPosition) {
  // maxSpeed is a random extra, not a cap: speed 1 and maxSpeed 0.5 give 1 to 1.5.
  const float s = speed + engine::Random::Value() * maxSpeed;
  const float a = (direction + engine::Random::RangeFloat(-directionRange, directionRange)) * engine::mathf::kDeg2Rad;
  currentSpeed_ = engine::Vector2{std::cos(a), std::sin(a)} * s;
  if (randomRotate) transform()->SetLocalEulerZ(static_cast<float>(engine::Random::RangeInt(0, 360)));
  transform()->SetPosition({globalPosition.x, globalPosition.y, 0});
  AnimatorSprite* anim = animator_.Get();
  // Without frames FixedUpdate would return early on each step and the cloud would never end.
  if (!anim || anim->totalFrames() < 1) {
    Disable();
    return;
  }
  // One cycle lasts as long as drifting distanceFade takes; a cloud that plays at all plays at
  // one frame a second or faster, so it always reaches its last frame.
  const float frames = static_cast<float>(anim->totalFrames());
  const float perSecond = distanceFade > 0 ? s / distanceFade * frames : frames;
  anim->speed = std::max(1, static_cast<int>(std::lround(perSecond)));
  anim->GotoAndPlay(1);
  running_ = true;
}

void CloudSmokeHit::FixedUpdate() {
  AnimatorSprite* anim = animator_.Get();
  if (!running_ || !anim || anim->totalFrames() < 1) return;
  const float step = engine::Time::fixedDeltaTime();
  const engine::Vector3 p = transform()->position();
  transform()->SetPosition({p.x + currentSpeed_.x * step, p.y + currentSpeed_.y * step, 0});
  // A puff that stopped on its last frame has ended its cycle as surely as one showing it.
  const float t = anim->isPlaying() ? static_cast<float>(anim->preSetFrame + 1) / anim->totalFrames() : 1.0f;
  if (engine::SpriteRenderer* r = anim->render()) r->set_color(engine::Color::Lerp(colorStart, colorFade, t));
  // Life runs down while a cycle plays, not during the delay, and is judged at a cycle's end, so a
  // puff may outlast timeLive.
  currentTimerLive_ -= step;
  if (t < 1) return;
  if (currentTimerLive_ <= 0 || !body) {
    Disable();
    return;
  }
  Reset(SpotOnBody());
  ++restarts_;
  // Reset has just drawn a full speed, so the slowing must follow it. With 1 of 5 seconds left the
  // drift falls to the 0.25 floor, while the frame rate keeps 0.75 of its value: 8 becomes 6.
  const float f = std::max(0.25f, currentTimerLive_ / timeLive);
  currentSpeed_ *= f;
  anim->speed = std::max(1, static_cast<int>(std::ceil(std::max(0.75f, f) * static_cast<float>(anim->speed))));
}

void CloudSmokeHit::Disable() {
  running_ = false;
  gameObject()->SetActive(false);
}

}  // namespace game
