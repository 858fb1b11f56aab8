/*
 * Fade() reuses the fade component already aimed at the graphic, or adds one, and loads it with
 * the new run. Update() then moves the alpha in a straight line until Finish() sets the end value.
 * While running_ is false Update() does nothing.
 */
#include "platform/ui/graphic_fade.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/graphic.h"

namespace engine {

GraphicFade* GraphicFade::Fade(Graphic* target, float toAlpha, float duration, float delay,
                               std::function<void()> onComplete, bool unscaledTime) {
  if (!target || !target->gameObject()) return nullptr;
  GraphicFade* f = nullptr;
  for (GraphicFade* existing : target->gameObject()->GetComponents<GraphicFade>())
    if (existing->target_ == target) f = existing;
  if (!f) f = target->gameObject()->AddComponent<GraphicFade>();
  f->target_ = Ref<Graphic>(target);
  f->from_ = target->color.a;
  // A non-finite alpha means staying at the present one; a non-finite or negative time counts as
  // 0.
  f->to_ = std::isfinite(toAlpha) ? toAlpha : target->color.a;
  f->duration_ = std::isfinite(duration) && duration > 0 ? duration : 0;
  f->delay_ = std::isfinite(delay) && delay > 0 ? delay : 0;
  f->elapsed_ = 0;
  f->unscaled_ = unscaledTime;
  f->onComplete_ = std::move(onComplete);
  f->running_ = true;
  f->started_ = f->delay_ == 0;
  if (f->duration_ == 0 && f->delay_ == 0) f->Finish();
  return f;
}

void GraphicFade::Cancel() {
  running_ = false;
  onComplete_ = nullptr;
}

void GraphicFade::Update() {
  if (!running_) return;
  Graphic* g = target_.Get();
  if (!g) {
    Cancel();
    return;
  }
  elapsed_ += unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (elapsed_ < delay_) return;
  // The alpha starts from where it is when the delay ends.
  if (!started_) {
    started_ = true;
    from_ = g->color.a;
  }
  // With delay 1 and duration 2, an elapsed time of 2 gives t = 0.5.
  float t = duration_ > 0 ? (elapsed_ - delay_) / duration_ : 1;
  if (t >= 1) {
    Finish();
    return;
  }
  g->color.a = from_ + (to_ - from_) * t;
}

void GraphicFade::Finish() {
  running_ = false;
  if (Graphic* g = target_.Get()) g->color.a = to_;
  // Moved out before the call, so a completion that starts a new fade here doesn't get its fresh
  // callback wiped.
  auto done = std::move(onComplete_);
  onComplete_ = nullptr;
  if (done) done();
}

}  // namespace engine
