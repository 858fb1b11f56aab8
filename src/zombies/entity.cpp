/*
 * Finds the body's damage areas once and passes each hit to them, and turns lost health into a
 * single death. The area list holds weak handles, so areas destroyed later are skipped rather than
 * removed.
 */
#include "zombies/entity.h"

#include <algorithm>
#include <cmath>

#include "damage/area_damage.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

const std::vector<engine::Ref<AreaDamage>>& Entity::areas() {
  if (!areasCache_->empty()) return *areasCache_;
  engine::GameObject* go = gameObject();
  if (go && !go->IsDestroyed())
    for (AreaDamage* a : go->GetComponentsInChildren<AreaDamage>(true)) areasCache_->emplace_back(a);
  return *areasCache_;
}

template <class Test>
void Entity::ForEachArea(Test&& test) {
  // A copy: a hit may activate reactions that destroy areas, objects or this entity.
  const std::vector<engine::Ref<AreaDamage>> list = areas();
  // Each handle is resolved just before its test, as an earlier hit in this loop may have
  // destroyed that area.
  for (const auto& ref : list)
    if (AreaDamage* area = ref.Get()) test(*area);
}

void Entity::HitTestArea(engine::Vector2 point, float damage) {
  ForEachArea([&](AreaDamage& a) { a.HitTestPoint(point, damage, a.radius); });
}

void Entity::HitTestArea(engine::Vector2 point, float damage, float addRadius, float scaleRadius) {
  ForEachArea([&](AreaDamage& a) { a.HitTestPoint(point, damage, (a.radius + addRadius) * scaleRadius); });
}

void Entity::HitTestArea(engine::Vector2 point, float damage, std::string_view idEvent) {
  ForEachArea([&](AreaDamage& a) { a.HitTestPoint(point, damage, a.radius, idEvent); });
}

float Entity::HealthDamage(float damage, float fromHealth) {
  // Damage 4 from 10 leaves 6; damage 12 from 3 is clamped to 0 and calls Death(), unless already
  // dead. The overload that stores health assigns afterwards, so Death() still sees the old value
  // there.
  float result = std::max(0.0f, fromHealth - damage);
  if (result == 0 && !isDead) Death();
  return result;
}

void Entity::Death() {
  isDead = true;
  timeDeath = static_cast<float>(engine::Time::time());
}

bool Entity::IsDeadFrame() const {
  if (!isDead) return false;
  // Both sides quantised the same way, in the float precision the death time is kept in.
  const float now = static_cast<float>(engine::Time::time());
  // Death at 2.503 s and now 2.508 s both give 250, so false; at 2.512 s it is 251, so true.
  return std::floor(timeDeath * 100.0f) != std::floor(now * 100.0f);
}

}  // namespace game
