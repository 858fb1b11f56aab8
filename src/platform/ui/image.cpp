#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void Image::SetFillAmount(float v) {
  if (std::isfinite(v)) fillAmount_ = mathf::Clamp01(v);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (const Sprite* s = sprite.Get(); s && rt) rt->SetSize(s->rect().size());
}

void Image::Populate(UiDrawList& out, const Matrix2D& toScreen) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Color c = drawColor();
  const Sprite* s = sprite.Get();
  UiQuad q;
  q.toScreen = toScreen;
  q.color = c;
  if (s) {
    q.texture = s->texture();
    q.source = s->rect();
  }
  if (s && preserveAspect && s->rect().width > 0 && s->rect().height > 0) {
    float aspect = s->rect().width / s->rect().height;
    if (r.width / std::max(r.height, 1e-6f) > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * rt->pivot.x;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * rt->pivot.y;
      r.height = h;
    }
  }
  if (type == Type::Sliced && s) {
    PopulateSliced(out, toScreen, r, *s, c);
    return;
  }
  if (type == Type::Filled) {
    float f = fillAmount_;
    if (f <= 0) return;
    const bool fromEnd = fillOrigin == FillOrigin::End;
    // The rectangle and the picture's source keep the same fraction along the fill's axis.
    auto cut = [&](float& pos, float& size) {
      const float kept = size * f;
      if (fromEnd) pos += size - kept;
      size = kept;
    };
    if (fillMethod == FillMethod::Horizontal) {
      cut(r.x, r.width);
      cut(q.source.x, q.source.width);
    } else {
      cut(r.y, r.height);
      cut(q.source.y, q.source.height);
    }
  }
  q.local = r;
  out.Add(q);
}

// Nine patches: the corners keep their size, the edges stretch along one axis, the centre along
// both. Borders that do not fit are shrunk in proportion.
void Image::PopulateSliced(UiDrawList& out, const Matrix2D& toScreen, Rect r, const Sprite& s, Color c) {
  Vector4 b = s.border();
  Rect src = s.rect();
  float k = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
  float l = b.x * k, bo = b.y * k, ri = b.z * k, t = b.w * k;
  if (l + ri > r.width && l + ri > 0) {
    float f = r.width / (l + ri);
    l *= f;
    ri *= f;
  }
  if (bo + t > r.height && bo + t > 0) {
    float f = r.height / (bo + t);
    bo *= f;
    t *= f;
  }
  float xs[4] = {r.x, r.x + l, r.x + r.width - ri, r.x + r.width};
  float ys[4] = {r.y, r.y + bo, r.y + r.height - t, r.y + r.height};
  // Upright on the screen, the cuts fall on whole pixels: pieces cut at fractions would each be
  // rounded on their own by the renderer, and the background would show in seams between them.
  if (std::fabs(toScreen.b) < 1e-6f && std::fabs(toScreen.c) < 1e-6f && std::fabs(toScreen.a) > 1e-6f &&
      std::fabs(toScreen.d) > 1e-6f) {
    for (float& x : xs) x = (std::round(toScreen.a * x + toScreen.tx) - toScreen.tx) / toScreen.a;
    for (float& y : ys) y = (std::round(toScreen.d * y + toScreen.ty) - toScreen.ty) / toScreen.d;
  }
  float us[4] = {src.x, src.x + b.x, src.x + src.width - b.z, src.x + src.width};
  float vs[4] = {src.y, src.y + b.y, src.y + src.height - b.w, src.y + src.height};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      UiQuad q;
      q.texture = s.texture();
      q.toScreen = toScreen;
      q.color = c;
      q.local = {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      q.source = {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
      if (q.local.width > 0 && q.local.height > 0 && q.source.width > 0 && q.source.height > 0) out.Add(q);
    }
}

}  // namespace engine
