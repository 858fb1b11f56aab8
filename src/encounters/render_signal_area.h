// RenderSignalArea: the marker of an interaction area. While the player is away the marker's
// colour pulses between colorRender and its own colour (a beat every 1.33 s); while he is inside
// the area the marker hides. It sits next to the area it marks.
#pragma once

#include "encounters/interaction_area.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class RenderSignalArea : public engine::Component, public IInteractionArea {
  ENGINE_COMPONENT(RenderSignalArea)
 public:
  engine::Ref<engine::SpriteRenderer> render;
  engine::Color colorRender{1, 1, 1, 0.3f};

  float timeSignal() const { return timeSignal_; }

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnActiveArea() override;
  void OnInactiveArea() override;

 private:
  engine::Color startColor_ = engine::Color::White();
  float timeSignal_ = 0;  // the pulse's phase, degrees
};

}  // namespace game
