// The scrolling backdrops of a level. BackgroundRepeat: a strip of sprites that never ends — each
// sprite jumps ahead by whole strip widths as the camera's left edge (measured from the strip's
// own x) passes it; the strip is laid out from its left end at the level's left edge. BackgroundMoveSky:
// a sky that slides once across the level with the game camera's progress; each new scene shows
// the next of its skins, in turn mirrored and not.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"

namespace engine {
class Camera;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CameraGame;

struct RenderBounds {
  float left = 0, right = 0, dist = 0;
};

class BackgroundRepeat : public engine::Component {
  ENGINE_COMPONENT(BackgroundRepeat)
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> renders;

  // Over the renderers' sprites along x, always containing x = 0.
  static RenderBounds GetRendererBounds(const std::vector<engine::Ref<engine::SpriteRenderer>>& renders);
  static float GetLeftBorder(const engine::Camera& camera);
  static float GetRightBorder(const engine::Camera& camera);
  // The renderer's x plus its sprite's right extent.
  static float GetRightBorder(const engine::SpriteRenderer& render);
  // How far sprite i is moved when the camera's left edge is at `leftBorder`.
  static float Offset(float dist, float slidePosition, float leftBorder);

  void Start() override;
  void Update() override;

 private:
  RenderBounds rectRender_;
  engine::Ref<engine::Camera> camera_;
  std::vector<engine::Vector3> startPosition_;
  std::vector<float> slidePosition_;
};

class BackgroundMoveSky : public engine::Component {
  ENGINE_COMPONENT(BackgroundMoveSky)
 public:
  static inline int currentSkin = 0;
  std::vector<std::shared_ptr<engine::Sprite>> skin;

  void Start() override;
  void Update() override;
  engine::Vector3 targetPosition() const { return targetPosition_; }

  static void ResetStatics() { currentSkin = 0; }
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  engine::Ref<engine::SpriteRenderer> render_;
  engine::Ref<CameraGame> gameCamera_;
  engine::Vector3 startPosition_{}, targetPosition_{};
  float distMove_ = 0;
};

}  // namespace game
