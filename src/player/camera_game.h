// CameraGame: the side-scrolling level camera. It follows the player between the level's two walls,
// staying `slide` behind, so the picture never shows past a wall, and tells the parallax
// backgrounds how far it has scrolled (`normalDist`, 0 at the left end, 1 at the right). A level
// too narrow for the view keeps the camera centred between its walls and normalDist at 0.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

class Player;

class CameraGame : public engine::Component {
  ENGINE_COMPONENT(CameraGame)
 public:
  float width = 10;  // half the visible width the level is designed for
  float slide = 0;
  float leftWall = -10, rightWall = 10;
  float normalDist = 0;
  engine::Ref<Player> player;

  void Start() override;
  void LateUpdate() override;
  // Keeps a camera of any size inside the walls (centred when the level is narrower than the view).
  void ClampPosition(engine::Camera& camera) const;
  // x clamped to lo..hi; the middle of the two when lo > hi.
  static float ClampBetween(float x, float lo, float hi);

 private:
  float leftPositionWall_ = 0, rightPositionWall_ = 0, moveWallDist_ = 0;
};

}  // namespace game
