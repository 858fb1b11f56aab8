/*
 * Searches the areas on the object of `area` for the one connected to this component, since `area`
 * may name a sibling.
 */
#include "damage/component_area.h"

#include "damage/area_damage.h"
#include "platform/core/game_object.h"

namespace game {

AreaDamage* ComponentArea::GetConnectedArea() const {
  AreaDamage* any = area.Get();
  if (!any || !any->gameObject()) return nullptr;
  for (AreaDamage* candidate : any->gameObject()->GetComponents<AreaDamage>())
    if (candidate->IsConnected(this)) return candidate;
  return nullptr;
}

}  // namespace game
