/*
 * Awake leaves the component disabled, so Update emits nothing until Enable draws the drop count
 * and switches it on. Update then times the pulses and the drops, taking each drop from the shared
 * pool, and LateUpdate records the position for the next frame's motion and removes the component
 * once the count is used up.
 */
#include "damage/source_of_blood.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {

BloodBase* SourceOfBlood::GetDropsList(BloodBase* dropsSource) {
  if (!dropsSource) return nullptr;
  DropList* pool = dropsSource->GetListObjects();
  if (!pool || pool->empty()) return nullptr;
  const int size = static_cast<int>(pool->size());
  // The cursor goes round the pool, 4 to 0 in a pool of 5; the second modulo keeps a negative
  // cursor in range.
  current = ((current + 1) % size + size) % size;
  engine::Ref<BloodBase>& slot = (*pool)[static_cast<size_t>(current)];
  BloodBase* chosen = slot.Get();
  if (!chosen) {
    chosen = engine::Instantiate(dropsSource, dropsSource->transform()->parent());
    if (!chosen) return nullptr;
    chosen->gameObject()->set_name(dropsSource->gameObject()->name() + "." + std::to_string(current));
    slot = chosen;
  } else if (chosen->gameObject()->activeSelf()) {
    // The slot's drop is still in use, so the first inactive one is preferred. If there is none,
    // the active drop is restarted from the wound.
    for (const auto& ref : *pool)
      if (BloodBase* b = ref.Get(); b && !b->gameObject()->activeSelf()) {
        chosen = b;
        break;
      }
  }
  chosen->OnGetDrops();
  return chosen;
}

bool SourceOfBlood::PoolHasSlots() const {
  BloodBase* d = drops.Get();
  DropList* pool = d ? d->GetListObjects() : nullptr;
  return pool && !pool->empty();
}

void SourceOfBlood::OnStartArea(AreaDamage*) {
  if (!PoolHasSlots()) {
    engine::Destroy(this);
    return;
  }
  currentTimePulse_ = timePulse;
}

void SourceOfBlood::Activation(AreaDamage*) {
  Enable();
  InvokeActivationListener();
}

void SourceOfBlood::Enable() {
  if (!PoolHasSlots()) return;
  set_enabled(true);
  lastPosition_ = engine::Vector2(transform()->position());
  // The upper bound is raised to at least totalElements, so a totalMax of 0 is harmless.
  totalElements = engine::Random::RangeInt(totalElements, std::max(totalElements, totalMax));
  if (totalElements <= 0) {
    // Nothing to emit: the wound closes on its first frame instead of dividing by zero.
    stepSpeed_ = 0;
    return;
  }
  // Speeds 1 to 3 over 15 drops give a step of 0.133; with spreadSpeed the first drop leaves at
  // 2.995 and the last at 1.133.
  stepSpeed_ = std::floor((speedMax - speedMin) / static_cast<float>(totalElements) * 1000.0f) / 1000.0f;
}

void SourceOfBlood::Enable(const std::string& name) {
  for (SourceOfBlood* s : gameObject()->GetComponents<SourceOfBlood>())
    if (s->nameSource == name) s->Enable();
}

void SourceOfBlood::Disable(const std::string& name) {
  for (SourceOfBlood* s : gameObject()->GetComponents<SourceOfBlood>())
    if (s->nameSource == name) s->set_enabled(false);
}

void SourceOfBlood::Update() {
  const float dt = engine::Time::deltaTime();
  // The sign holds the phase: positive counts down while spurting, negative counts up while
  // pausing, when timer_ stands still. A timePulse of 0 stays at 0 and bleeds without pauses.
  if (currentTimePulse_ > 0) {
    currentTimePulse_ -= dt;
    if (currentTimePulse_ <= 0) currentTimePulse_ = -timePulse;
  } else if (currentTimePulse_ < 0) {
    currentTimePulse_ += dt;
    if (currentTimePulse_ >= 0) currentTimePulse_ = timePulse;
  }
  if (currentTimePulse_ >= 0) timer_ += dt;
  engine::Transform* t = transform();
  movePartBody_ = engine::Vector2(t->position()) - lastPosition_;
  if (elementsInSeconds > 0 && timer_ > 1.0f / static_cast<float>(elementsInSeconds) && totalElements > 0) {
    const engine::Vector2 at = t->TransformPoint(localPosition);
    angleGlobal_ = std::fmod(t->eulerZ() * scaleAngleObject + static_cast<float>(angle), 360.0f);
    const engine::Transform* e = entity.Get();
    const bool nearFeet = e && std::fabs(at.y - e->position().y) < 1;
    // An angle of 270 is 180 away from straight up, so it emits only within 1 unit of the entity's
    // height. A blocked drop still uses up one of totalElements.
    if (std::fabs(90 - angleGlobal_) < 120 || nearFeet) {
      const float speed = spreadSpeed ? speedMin + stepSpeed_ * static_cast<float>(totalElements)
                                      : speedMin + engine::Random::Value() * (speedMax - speedMin);
      if (BloodBase* drop = GetDropsList(drops.Get())) {
        drop->transform()->SetPosition({at.x, at.y, drop->transform()->position().z});
        drop->SetMove(speed,
                      angleGlobal_ + static_cast<float>(engine::Random::RangeInt(-deviationAngle, deviationAngle)));
        drop->SetFloor(e ? e->position().y : at.y);
        // This has to follow SetMove, which overwrites the velocity that the part's motion is
        // added to.
        drop->AddSpeedBody(movePartBody_);
        drop->SetScale(scale, scale);
        ++emitted_;
      }
    }
    timer_ = 0;
    --totalElements;
  }
}

void SourceOfBlood::LateUpdate() {
  lastPosition_ = engine::Vector2(transform()->position());
  // Removal waits for LateUpdate so that Update can finish launching the last drop.
  if (totalElements <= 0) engine::Destroy(this);
}

}  // namespace game
