// Camera: an orthographic view of the world. orthographicSize is half the visible height in world
// units; the aspect (width / height) follows the output unless set. Screen points are output pixels
// with the origin at the bottom-left and y up; viewport points run 0..1 the same way.
// Several cameras draw in depth order (lower first); the main camera is the first enabled camera
// tagged "MainCamera", or the first enabled camera when none is tagged.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

struct Ray {
  Vector3 origin, direction;
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  static Camera* main();
  // Enabled cameras on active objects, in draw order.
  static std::vector<Camera*> allCameras();

  float orthographicSize() const { return size_; }
  void set_orthographicSize(float s) {
    if (s > 0 && std::isfinite(s)) size_ = s;
  }
  float aspect() const;
  void set_aspect(float a) {
    if (a > 0 && std::isfinite(a)) aspect_ = a;
  }
  void ResetAspect() { aspect_ = 0; }
  Color backgroundColor() const { return background_; }
  void set_backgroundColor(Color c) { background_ = c; }
  CameraClearFlags clearFlags() const { return clear_; }
  void set_clearFlags(CameraClearFlags f) { clear_ = f; }
  float depth() const { return depth_; }
  void set_depth(float d) { depth_ = d; }
  uint32_t cullingMask() const { return cullingMask_; }
  void set_cullingMask(uint32_t m) { cullingMask_ = m; }

  int pixelWidth() const;
  int pixelHeight() const;
  // World to output pixels (bottom-left origin), as a matrix, and its inverse.
  Matrix2D worldToScreen() const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // z of the result is the world z of the camera plane (the game is 2D).
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  // The ray from the camera plane through the screen point, along +z.
  Ray ScreenPointToRay(Vector2 screen) const;
  // The world rectangle the camera sees (ignoring its rotation).
  Bounds worldBounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float size_ = 5;
  float aspect_ = 0;  // 0: the output's
  Color background_{0.19f, 0.3f, 0.47f, 1};
  CameraClearFlags clear_ = CameraClearFlags::SolidColor;
  float depth_ = -1;
  uint32_t cullingMask_ = 0xffffffffu;
};

}  // namespace engine
