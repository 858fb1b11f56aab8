// CameraManager: the card scene's viewpoints. One camera is live at a time: the title view first,
// the table once the duel starts. One per scene (`instance`).
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

class CameraManager : public engine::Component {
  ENGINE_COMPONENT(CameraManager)
 public:
  static inline engine::Ref<CameraManager> instance;

  engine::Ref<engine::Camera> titleScreenCamera;
  engine::Ref<engine::Camera> MainCamera;
  engine::Ref<engine::Camera> currentCamera;

  // Switches off the current camera's object and makes `camera` current and live. A null camera
  // is refused with a warning and changes nothing.
  void CameraChange(engine::Camera* camera);

  void Awake() override;
  void OnDestroy() override;
  static void ResetStatics() { instance = nullptr; }
};

}  // namespace game
