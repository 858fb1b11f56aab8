/*
 * Keeps one current camera and switches by turning whole camera objects off and on.
 */
#include "cards/camera_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"

namespace game {

void CameraManager::Awake() {
  instance = this;
  currentCamera = titleScreenCamera;
}

void CameraManager::OnDestroy() {
  // A later manager may have taken the instance and must keep it.
  if (instance.Get() == this) instance = nullptr;
}

void CameraManager::CameraChange(engine::Camera* camera) {
  if (!camera) {
    engine::Log::Warning("CameraManager: no camera to change to");
    return;
  }
  // Choosing the current camera again skips the off step.
  if (engine::Camera* current = currentCamera.Get(); current && current != camera)
    current->gameObject()->SetActive(false);
  currentCamera = camera;
  camera->gameObject()->SetActive(true);
}

}  // namespace game
