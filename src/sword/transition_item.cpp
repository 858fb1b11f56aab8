/*
 * Chains mask fades through callbacks, with serial_ naming the latest transition. Show goes from
 * clear to opaque, calls the middle and hands over to FadeOut; Hide starts at FadeOut with the
 * mask opaque. An undisturbed Show takes 0.35 s in, 0.2 s hold and 0.35 s out, 0.9 s in all.
 */
#include "sword/transition_item.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic_fade.h"

namespace game {

void TransitionItem::SetAlpha(float a) {
  if (engine::Image* m = mask.Get()) {
    engine::Color c = m->color;
    c.a = a;
    m->color = c;
  }
}

// Each callback checks that its transition is still the latest one: a replaced transition's
// calls must never run.
void TransitionItem::FadeOut(float delay, std::function<void()> done) {
  const unsigned serial = serial_;
  engine::Ref<TransitionItem> self(this);
  auto finish = [self, serial, done = std::move(done)] {
    TransitionItem* t = self.Get();
    if (!t || t->serial_ != serial) return;
    t->running_ = false;
    if (done) done();
    // The completion may itself start a new transition, which raises serial_; switching the object
    // off then would hide that one.
    if (t->serial_ == serial) t->gameObject()->SetActive(false);
  };
  if (!engine::GraphicFade::Fade(mask.Get(), 0, kFade, delay, finish, true)) finish();
}

void TransitionItem::Show(std::function<void()> call_Middle, std::function<void()> call_Complete) {
  const unsigned serial = ++serial_;
  running_ = true;
  SetAlpha(0);
  gameObject()->SetActive(true);
  engine::Ref<TransitionItem> self(this);
  auto middle = [self, serial, call_Middle = std::move(call_Middle), call_Complete = std::move(call_Complete)] {
    TransitionItem* t = self.Get();
    if (!t || t->serial_ != serial) return;
    if (call_Middle) call_Middle();
    if (t->serial_ == serial) t->FadeOut(kHold, call_Complete);
  };
  // When Fade returns false the step is run directly, so the screen change still happens, only
  // without the fade.
  if (!engine::GraphicFade::Fade(mask.Get(), 1, kFade, 0, middle, true)) middle();
}

void TransitionItem::Hide(std::function<void()> callback) {
  ++serial_;
  running_ = true;
  SetAlpha(1);
  gameObject()->SetActive(true);
  FadeOut(kHold, std::move(callback));
}

}  // namespace game
