/*
 * Fits a canvas to the output and registers it with the UI module while it is enabled. FitScreen
 * takes the factor from ScaleFor and divides the screen size by it; a canvas without a parent also
 * gets the factor as its transform scale, so the two cancel out into screen pixels.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"

namespace engine {

float Canvas::ScaleFor(Vector2 screen) const {
  if (renderMode == RenderMode::WorldSpace) return 1;
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 && std::isfinite(scaleFactor) ? scaleFactor : 1;
  // Written as !(x > 0) so that NaN is caught as well; the logarithms below need positive ratios.
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
  float m = mathf::Clamp01(matchWidthOrHeight);
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  // In logarithms, opposite ratios cancel: a 2560x360 screen against 1280x720 gives 1 and -1, so a
  // match of 0.5 yields 2^0 = 1, where a plain average of 2 and 0.5 would give 1.25.
  return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::isRootCanvas() const {
  Transform* t = transform();
  for (Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
    if (p->gameObject() && p->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::OnEnable() {
  if (Engine* e = Engine::Current()) e->GetModule<UiModule>().RegisterCanvas(this);
}

void Canvas::OnDisable() {
  if (Engine* e = Engine::Current())
    if (UiModule* m = e->FindModule<UiModule>()) m->UnregisterCanvas(this);
}

void Canvas::FitScreen(Vector2 screen) {
  scaleInUse_ = ScaleFor(screen);
  RectTransform* rt = rectTransform();
  if (!rt) return;
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {};
  rt->sizeDelta = screen / scaleInUse_;
  // A root canvas sits on the screen so its world space is screen pixels.
  Transform* t = transform();
  if (t && !t->parent()) {
    Vector3 p{screen.x * 0.5f, screen.y * 0.5f, t->localPosition().z};
    if (!(t->localPosition() == p)) t->SetLocalPosition(p);
    Vector3 s{scaleInUse_, scaleInUse_, 1};
    if (!(t->localScale() == s)) t->SetLocalScale(s);
    if (t->localEulerZ() != 0) t->SetLocalEulerZ(0);
  }
}

}  // namespace engine
