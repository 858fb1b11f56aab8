/*
 * Subscribes to the chosen areas of another object at Awake, logs each activation they report and
 * copies that object's position on every update.
 */
#include "damage/component_area_debug.h"

#include "damage/area_damage.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace game {

void ComponentAreaTest::Awake() {
  AreaDamage* any = objectAreas.Get();
  if (!enabled() || !any || !any->gameObject()) return;
  engine::GameObject* watched = any->gameObject();
  // A matching object name selects all its areas; otherwise an area is selected when it knows the
  // name as an event.
  for (AreaDamage* area : watched->GetComponents<AreaDamage>())
    if (watched->name() == areaNameOrGroup || area->EventExists(areaNameOrGroup))
      area->AddListener(this, &ComponentAreaTest::Activation);
}

void ComponentAreaTest::Update() {
  if (AreaDamage* any = objectAreas.Get()) position = any->transform()->position();
}

void ComponentAreaTest::Activation(AreaDamage* area) {
  if (area) engine::Log::Info("ComponentAreaTest:" + area->ToString());
}

}  // namespace game
