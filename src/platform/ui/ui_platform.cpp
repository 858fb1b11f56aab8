// The UI module's default connections to the platform: the renderer's output size, its overlay
// pass and the main camera (for world-space canvases). Input is connected where the input module
// is known (see ui_input.cpp).
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "platform/ui/ui_module.h"

namespace engine::detail {

void ConnectUiInput(UiModule& ui);

void ConnectUiPlatform(UiModule& ui) {
  ui.SetScreenSizeSource([] {
    Engine* e = Engine::Current();
    RenderModule* r = e ? e->FindModule<RenderModule>() : nullptr;
    if (r && r->ready()) return Vector2{static_cast<float>(r->outputWidth()), static_cast<float>(r->outputHeight())};
    return Vector2{1280, 720};
  });
  ui.SetWorldToScreenSource([](Matrix2D& m) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    m = cam->worldToScreen();
    return true;
  });
  ui.SetOverlaySink([](const UiDrawList& list) {
    Engine* e = Engine::Current();
    RenderModule* r = e ? e->FindModule<RenderModule>() : nullptr;
    if (!r || !r->ready()) return;
    for (const UiQuad& q : list.quads()) {
      OverlayQuad o;
      o.texture = q.texture;
      o.source = q.source;
      o.local = q.local;
      o.transform = q.toScreen;
      o.tint = q.color;
      o.sortKey = 0;
      if (q.clipped) {
        int x0 = static_cast<int>(std::floor(q.clip.x)), y0 = static_cast<int>(std::floor(q.clip.y));
        int x1 = static_cast<int>(std::ceil(q.clip.x + q.clip.width));
        int y1 = static_cast<int>(std::ceil(q.clip.y + q.clip.height));
        o.clip = RectInt{x0, y0, x1 - x0, y1 - y0};
      }
      r->SubmitOverlay(o);
    }
  });
  ConnectUiInput(ui);
}

}  // namespace engine::detail
