// TransitionItem: the full-screen fade between the sword mode's screens. Show fades the mask in,
// runs the middle call, waits a moment and fades out, then runs the completion and hides itself;
// Hide starts covered and fades out. The fades run on real time, so a paused game still changes
// screens. A new transition replaces a running one (whose remaining calls are dropped).
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace game {

class TransitionItem : public engine::Component {
  ENGINE_COMPONENT(TransitionItem)
 public:
  static constexpr float kFade = 0.35f;
  static constexpr float kHold = 0.2f;

  engine::Ref<engine::Image> mask;

  void Show(std::function<void()> call_Middle = {}, std::function<void()> call_Complete = {});
  void Hide(std::function<void()> callback = {});
  // True from Show or Hide until the mask is gone.
  bool running() const { return running_; }

 private:
  void SetAlpha(float a);
  void FadeOut(float delay, std::function<void()> done);
  bool running_ = false;
  unsigned serial_ = 0;
};

}  // namespace game
