// ComponentAreaTest: a debugging component (not a test; the class keeps the name the log line
// carries) for a body's damage areas. It logs every activation of the areas it watches
// ("ComponentAreaTest:" and the area) and follows the watched object's position.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class AreaDamage;

class ComponentAreaTest : public engine::Component {
  ENGINE_COMPONENT(ComponentAreaTest)
 public:
  engine::Ref<AreaDamage> objectAreas;  // any area on the object whose areas are watched
  engine::Vector2 position{};           // world position of that object, refreshed every frame
  std::string areaNameOrGroup;          // object name, area name or event; empty watches all

  // Hooks Activation into the watched areas (only when enabled).
  void Awake() override;
  void Update() override;
  virtual void Activation(AreaDamage* area);
};

}  // namespace game
