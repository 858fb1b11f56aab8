/*
 * Keeps a hittable entity's colliders at hand, so that switching its triggers for a shot needs no
 * new search of the body.
 */
#include "zombies/entity_triggers.h"

#include "platform/core/game_object.h"

namespace game {

EntityTriggers::EntityTriggers(IWeaponCartridgeEntity* e) : entity(e) {
  engine::Object* o = entity.Get() ? dynamic_cast<engine::Object*>(e) : nullptr;
  object_ = o;
  castFrom_ = o;
  cast_ = o ? e : nullptr;
  // Must come after the cast fields are set, because it reaches the entity through Get().
  UpdateTriggers();
}

void EntityTriggers::UpdateTriggers() {
  // Cleared before the lookup, so a vanished entity leaves an empty list.
  colliders.clear();
  IWeaponCartridgeEntity* e = Get();
  engine::GameObject* go = e ? e->gameObject() : nullptr;
  if (!go) return;
  for (engine::Collider2D* c : go->GetComponentsInChildren<engine::Collider2D>(true)) colliders.emplace_back(c);
}

void EntityTriggers::SetActiveTriggers(bool value) {
  for (const auto& ref : colliders) {
    engine::Collider2D* c = ref.Get();
    if (c && c->isTrigger() && c->sharedMaterial()) c->set_enabled(value);
  }
  if (IWeaponCartridgeEntity* e = Get()) e->OnSwitchTriggers(value);
}

}  // namespace game
