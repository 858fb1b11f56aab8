/*
 * Runs one drop from launch to splat. OnEffectHitBullet resets the drop through OnGetDrops, then
 * sets its floor, position and motion; Update moves it until it is below the floor, and Land swaps
 * the flight sprite for a splat and switches the component off. The static dropsScene lets drops
 * see each other, both for the launch speed and for the limit on splats lying together.
 */
#include "damage/blood.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {

void Blood::Awake() {
  animator_ = gameObject()->GetComponent<AnimatorSprite>();
  // The authored speed is kept because each reuse overwrites the animator's own; drawing from the
  // current value would slow the drop a little more every time.
  if (AnimatorSprite* a = animator_.Get()) startSpeedAnimation_ = a->speed;
  render_ = gameObject()->GetComponent<engine::SpriteRenderer>();
}

void Blood::Start() {
  transform()->SetLocalEulerZ(static_cast<float>(engine::Random::RangeInt(0, 360)));
  if (engine::SpriteRenderer* s = renderOnFloor.Get()) s->gameObject()->SetActive(false);
  // The gathering runs only while the list is empty; once it is filled, a starting drop just adds
  // itself if it is absent.
  if (dropsScene.empty() && transform()->parent())
    for (Blood* b : transform()->parent()->gameObject()->GetComponentsInChildren<Blood>(true)) dropsScene.push_back(b);
  // Pool slots are made on first use, after the scene's drops were gathered: they join the list.
  if (std::ranges::none_of(dropsScene, [this](const engine::Ref<Blood>& b) { return b.Get() == this; }))
    dropsScene.push_back(this);
}

void Blood::OnGetDrops() {
  BloodBase::OnGetDrops();
  landed_ = false;
  if (AnimatorSprite* a = animator_.Get()) {
    a->set_enabled(true);
    a->SwitchRandomAnimation();
    a->GotoAndPlay(1);
    a->speed = engine::Random::RangeInt(startSpeedAnimation_ - 10, startSpeedAnimation_);
  }
  if (engine::SpriteRenderer* r = render_.Get()) r->set_enabled(true);
  if (engine::SpriteRenderer* s = renderOnFloor.Get()) s->gameObject()->SetActive(false);
  // One random value drives both axes in opposite directions, so a wide drop is also short: 0.25
  // gives a scale of 0.8 by 1.2.
  const float v = engine::Random::Value();
  transform()->SetLocalScale(
      {std::floor(engine::mathf::Lerp(60, 140, v)) / 100.0f, std::floor(engine::mathf::Lerp(140, 60, v)) / 100.0f, 0});
  transform()->SetLocalEulerZ(static_cast<float>(engine::Random::RangeInt(-180, 180)));
}

void Blood::OnEffectHitBullet(const BloodHit& hit) {
  OnGetDrops();
  floor = FloorOf(hit);
  transform()->SetPosition({hit.point.x, hit.point.y, transform()->position().z});
  // Only drops still flying count, since landing disables the component. Distance is measured from
  // the hit point, with maxDistSpeed as the radius.
  int fastest = 0;
  for (const auto& ref : dropsScene) {
    const Blood* other = ref.Get();
    if (!other || other == this || !other->enabled() || !other->gameObject()->activeInHierarchy()) continue;
    if ((engine::Vector2(other->transform()->position()) - hit.point).Magnitude() <= maxDistSpeed)
      fastest = std::max(fastest, other->scaleSpeed_);
  }
  // The drop launches with the highest count found and then stores one more for the next. With the
  // default speeds, a first drop leaves at 2 and stores 1, and a second one close to it leaves at
  // 2 + 0.5 · 1 = 2.5 and stores 2.
  scaleSpeed_ = fastest;
  SetMove(speedOnHit + addSpeedInPoint * scaleSpeed_,
          engine::Random::RangeFloat(angleHit - angleScatter, angleHit + angleScatter));
  ++scaleSpeed_;
}

void Blood::SetMove(float speed, float angle) {
  const float a = angle * engine::mathf::kDeg2Rad;
  move = {engine::mathf::FloorHundredths(std::cos(a) * speed), engine::mathf::FloorHundredths(std::sin(a) * speed)};
}

void Blood::SetObjectMove(engine::Transform* object) {
  transformMove_ = object;
  if (object) lastPositionObject_ = engine::Vector2(object->position());
}

void Blood::Update() {
  const float dt = engine::Time::deltaTime() * engine::Time::timeScale();
  engine::Transform* t = transform();
  if (engine::Transform* m = transformMove_.Get(); m && dt > 0) {
    // A paused frame has no time to divide by: the object's motion waits for the next real frame.
    const engine::Vector2 now = engine::Vector2(m->position());
    if (now.Magnitude() != lastPositionObject_.Magnitude()) {
      // Displacement becomes a velocity: 0.1 units over a dt of 0.02 adds 5 units per second.
      // Dropping the reference afterwards makes this happen once per SetObjectMove.
      move += (now - lastPositionObject_) / dt;
      transformMove_ = nullptr;
    }
  }
  move += gravity * dt;
  const engine::Vector3 p = t->position();
  t->SetPosition({p.x + move.x * dt, p.y + move.y * dt, p.z});
  if (t->position().y < floor) Land();
}

void Blood::Land() {
  landed_ = true;
  int frame = 0;
  if (AnimatorSprite* a = animator_.Get()) {
    // The frame is read before the animator is stopped, because it picks the splat.
    frame = a->preSetFrame;
    a->Stop();
    a->set_enabled(false);
  }
  engine::SpriteRenderer* r = render_.Get();
  if (r) r->set_enabled(false);
  // Disabling the component ends the updates, so one flight lands once; OnGetDrops enables it
  // again.
  set_enabled(false);
  transform()->SetLocalEulerZ(0);
  engine::SpriteRenderer* splat = renderOnFloor.Get();
  if (!splat || sprites.empty()) return;
  if (frame < 0 || frame >= static_cast<int>(sprites.size())) {
    if (!warnedSprites_)
      engine::Log::Warning("Blood: fewer floor splats than flight frames on " + gameObject()->name());
    warnedSprites_ = true;
    // A frame without a splat of its own uses the last one, and the warning is logged once per
    // drop.
    frame = static_cast<int>(sprites.size()) - 1;
  }
  splat->set_sprite(sprites[static_cast<size_t>(frame)].Get());
  const bool fx = engine::Random::RangeInt(0, 2) == 0, fy = engine::Random::RangeInt(0, 2) == 0;
  splat->set_flipX(fx);
  splat->set_flipY(fy);
  if (r) {
    r->set_flipX(fx);
    r->set_flipY(fy);
  }
  // Counts other visible splats within maxDistSpeed and stops at two, which is enough to decide.
  int near = 0;
  const engine::Vector2 here = engine::Vector2(transform()->position());
  for (const auto& ref : dropsScene) {
    const Blood* other = ref.Get();
    if (!other || other == this || near >= 2) continue;
    const engine::SpriteRenderer* os = other->renderOnFloor.Get();
    if (!os || !os->gameObject()->activeInHierarchy()) continue;
    if ((engine::Vector2(other->transform()->position()) - here).Magnitude() <= maxDistSpeed) ++near;
  }
  const bool keep = near < 2;
  splat->gameObject()->SetActive(keep);
  // A drop that finds two splats nearby hides its whole object, not just its splat; OnGetDrops
  // brings the object back on reuse.
  gameObject()->SetActive(keep);
}

void Blood::OnDestroy() {
  // Both lists are shared by the class, so destroying one drop empties them for all. The pool then
  // refills with empty slots on its next Get.
  Pool::list.clear();
  dropsScene.clear();
}

}  // namespace game
