/*
 * Converts points between world space and output pixels for an orthographic view and finds the
 * cameras to draw. The point conversions all rest on worldToScreen(), which rebuilds its matrix
 * from the transform, size and output on each call, so there is no cached state to refresh.
 * OnEnable and OnDisable register the camera with the render module, and allCameras() and main()
 * read that list back.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/render_module.h"

namespace engine {

namespace {
Vector2 OutputSize() {
  if (Engine* e = Engine::Current())
    if (auto* r = e->FindModule<RenderModule>()) return {float(r->outputWidth()), float(r->outputHeight())};
  // Without an engine or render module the conversions still get a non-zero size to divide by.
  return {1280, 720};
}
}  // namespace

Camera* Camera::main() {
  auto all = allCameras();
  for (Camera* c : all)
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return all.empty() ? nullptr : all.front();
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  Engine* e = Engine::Current();
  auto* r = e ? e->FindModule<RenderModule>() : nullptr;
  if (!r) return out;
  for (Camera* c : r->cameras())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // The stable sort keeps cameras of equal depth in the render module's order, so main() picks the
  // same one each time.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  return out;
}

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  Vector2 s = OutputSize();
  return s.x / s.y;
}

int Camera::pixelWidth() const { return static_cast<int>(OutputSize().x); }
int Camera::pixelHeight() const { return static_cast<int>(OutputSize().y); }

Matrix2D Camera::worldToScreen() const {
  Vector2 out = OutputSize();
  // With size 5 on a 1280x720 output, sy is 720 / 10 = 72 and sx is also 72. An aspect set to 1
  // makes sx 128, stretching the view to fill the output.
  const float sy = out.y / (2 * size_);
  const float sx = out.x / (2 * size_ * aspect());
  const Transform* t = transform();
  Vector2 pos = t ? Vector2(t->position()) : Vector2{};
  float rot = t ? t->eulerZ() : 0;
  // Inverse of the camera's rigid pose, then scale to pixels and move the origin to the corner.
  Matrix2D view = Matrix2D::TRS(pos, rot, {1, 1}).Inverse();
  Matrix2D toPixels{sx, 0, 0, sy, out.x / 2, out.y / 2};
  return toPixels * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector2 p = worldToScreen().MultiplyPoint(world);
  const Transform* t = transform();
  return {p.x, p.y, world.z - (t ? t->position().z : 0)};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector2 p = worldToScreen().Inverse().MultiplyPoint(screen);
  const Transform* t = transform();
  // screen.z is a distance from the camera plane, the same value WorldToScreenPoint returns, so
  // the two undo each other.
  return {p.x, p.y, (t ? t->position().z : 0) + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 s = WorldToScreenPoint(world);
  Vector2 out = OutputSize();
  return {s.x / out.x, s.y / out.y, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Vector2 out = OutputSize();
  return ScreenToWorldPoint({viewport.x * out.x, viewport.y * out.y, viewport.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const { return {ScreenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}}; }

Bounds Camera::worldBounds() const {
  const Transform* t = transform();
  Vector2 pos = t ? Vector2(t->position()) : Vector2{};
  return {pos, {size_ * aspect(), size_}};
}

void Camera::OnEnable() {
  if (Engine* e = Engine::Current()) e->GetModule<RenderModule>().AddCamera(*this);
}

void Camera::OnDisable() {
  if (Engine* e = Engine::Current())
    if (auto* r = e->FindModule<RenderModule>()) r->RemoveCamera(*this);
}

}  // namespace engine
