// CardClickHandler: the player's touch on the table. While the duel runs, it is the player's turn
// and a move may be made, a press (mouse button or finger) casts a ray from the main camera through
// the pressed point; the nearest card collider it meets on the card layer starts that card's turn.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Camera;
}

namespace game {

class Card;

// The card whose enabled collider on `layerMask` a ray from `camera` through the screen point
// meets first within `maxDistance`, or null.
Card* PickCard(const engine::Camera& camera, engine::Vector2 screen, float maxDistance, uint32_t layerMask);

class CardClickHandler : public engine::Component {
  ENGINE_COMPONENT(CardClickHandler)
 public:
  static constexpr int kCardLayer = 8;
  static constexpr float kRayLength = 9999;
  uint32_t layerMask = 1u << kCardLayer;

  void Update() override;
};

}  // namespace game
