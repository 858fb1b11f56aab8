/*
 * Carries one pooled chunk from reuse to rest. OnGetDrops clears what the previous flight left
 * behind and gives a default throw, which the emitter may then replace through SetMove, SetFloor
 * and AddSpeedBody. Update moves the chunk while it is above floor, handles the landing once, then
 * slides it until timeSlideOnFloor_ runs out and the component disables itself.
 */
#include "damage/meat.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {

void Meat::OnGetDrops() {
  BloodBase::OnGetDrops();
  // Landing overwrites the renderer's layer and order with the stain's, so the starting values are
  // read on the first call only and put back on each reuse.
  if (!remembered_) {
    render_ = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (const engine::SpriteRenderer* r = render_.Get()) {
      startLayer_ = r->sortingLayerName();
      startOrder_ = r->sortingOrder();
    }
    remembered_ = true;
  }
  transform()->SetLocalEulerZ(static_cast<float>(engine::Random::RangeInt(0, 360)));
  // With 3 skins and currentSprite 7, skin 1 is shown and k is 2, giving flipX true and flipY
  // false.
  const int k = skin.empty() ? currentSprite : currentSprite / static_cast<int>(skin.size());
  if (engine::SpriteRenderer* r = render_.Get()) {
    if (!skin.empty()) r->set_sprite(skin[static_cast<size_t>(currentSprite % static_cast<int>(skin.size()))].Get());
    r->set_enabled(true);
    r->set_sortingLayerName(startLayer_);
    r->set_sortingOrder(startOrder_);
    // How many times the skins went round picks the flips.
    r->set_flipX(k % 2 == 0);
    r->set_flipY(k % 3 == 0);
  }
  if (engine::SpriteRenderer* s = renderOnFloor.Get()) {
    s->gameObject()->SetActive(false);
    s->set_flipX(engine::Random::RangeInt(0, 2) == 0);
    s->set_flipY(engine::Random::RangeInt(0, 2) == 0);
  }
  speedRotate_ = engine::Random::RangeInt(speedRotateMax / 2, speedRotateMax);
  timeSlideOnFloor_ = TIME_SLIDE;
  onFloor_ = false;
  SetMove(startSpeed, engine::Random::RangeFloat(angle - angleScatter, angle + angleScatter));
  ++currentSprite;
}

void Meat::SetMove(float speed, float a) {
  const float r = a * engine::mathf::kDeg2Rad;
  move = {engine::mathf::FloorHundredths(std::cos(r) * speed), engine::mathf::FloorHundredths(std::sin(r) * speed)};
}

// The random offset moves the level by -0.4 to +0.6: a value of 2 lands between 1.6 and 2.6.
void Meat::SetFloor(float value) { floor = std::floor((value + 0.6f - engine::Random::Value()) * 1000.0f) / 1000.0f; }

void Meat::OnEffectHitBullet(const BloodHit& hit) {
  transform()->SetPosition({hit.point.x, hit.point.y, transform()->position().z});
  floor = FloorOf(hit);
  set_enabled(true);
}

void Meat::Update() {
  const float scale = engine::Time::timeScale();
  if (scale == 0) return;
  const float dt = engine::Time::deltaTime() * scale;
  engine::Transform* t = transform();
  engine::Vector3 p = t->position();
  if (p.y > floor) {
    move += gravity * dt;
    t->SetPosition({p.x + move.x * dt, p.y + move.y * dt, p.z});
    t->Rotate(dt * static_cast<float>(speedRotate_));
    return;
  }
  if (!onFloor_) {
    onFloor_ = true;
    if (engine::SpriteRenderer* s = renderOnFloor.Get()) {
      engine::Transform* st = s->transform();
      // Under the chunk's parent the stain stays put while the chunk slides on.
      st->SetParent(t->parent());
      s->gameObject()->SetActive(true);
      st->SetLocalEulerZ(0);
      st->SetLocalScale(t->localScale());
      const engine::Sprite* sprite = render_ ? render_->sprite() : nullptr;
      const float h = sprite ? sprite->rect().height / sprite->pixelsPerUnit() : 0;
      // The stain sits half a sprite height lower: 50 pixels at 100 per unit lower it by 0.25.
      st->SetPosition({p.x + dt * 2 * move.x, p.y - 0.5f * std::floor(h * 1000.0f) / 1000.0f, p.z});
      if (engine::SpriteRenderer* r = render_.Get()) {
        r->set_sortingLayerName(s->sortingLayerName());
        r->set_sortingOrder(s->sortingOrder());
      }
    }
    move.x *= 0.25f;
  }
  // The factor 2 * timeSlideOnFloor_ falls from 1 to 0 over the slide, so the chunk slows evenly
  // instead of stopping dead.
  t->SetPosition({p.x + dt * move.x * 2 * timeSlideOnFloor_, p.y, p.z});
  timeSlideOnFloor_ -= dt;
  if (timeSlideOnFloor_ <= 0) set_enabled(false);
}

}  // namespace game
