/*
 * Start derives the view size and the travel limits from the wall settings; LateUpdate clamps the
 * followed position to those limits and turns it into the scroll fraction. The limits are computed
 * once, so walls changed after Start do not move them, while ClampPosition reads the walls at each
 * call.
 */
#include "player/camera_game.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "player/player.h"

namespace game {

float CameraGame::ClampBetween(float x, float lo, float hi) {
  if (lo > hi) return (lo + hi) * 0.5f;
  return std::clamp(x, lo, hi);
}

void CameraGame::Start() {
  if (engine::Camera* cam = GetComponent<engine::Camera>()) {
    const float aspect = cam->aspect();
    // Half height from half width, rounded to hundredths: width 10 at aspect 1.5 gives 6.67.
    if (aspect > 0) cam->set_orthographicSize(static_cast<float>(std::nearbyint(width / aspect * 100.0) / 100.0));
  }
  if (!player) player = engine::FindObjectOfType<Player>();
  leftPositionWall_ = leftWall + width;
  rightPositionWall_ = rightWall - width;
  moveWallDist_ = rightPositionWall_ - leftPositionWall_;
}

void CameraGame::LateUpdate() {
  const Player* p = player.Get();
  if (!p) return;
  engine::Vector3 pos = transform()->position();
  pos.x = ClampBetween(p->transform()->position().x - slide, leftPositionWall_, rightPositionWall_);
  transform()->SetPosition(pos);
  // The default walls and width put both limits at 0, and the test avoids dividing by that zero
  // travel.
  normalDist = moveWallDist_ > 0 ? (pos.x - leftPositionWall_) / moveWallDist_ : 0.0f;
}

void CameraGame::ClampPosition(engine::Camera& camera) const {
  const float half = camera.aspect() * camera.orthographicSize();
  engine::Vector3 pos = camera.transform()->position();
  pos.x = ClampBetween(pos.x, leftWall + half, rightWall - half);
  camera.transform()->SetPosition(pos);
}

}  // namespace game
