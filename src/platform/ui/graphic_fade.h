// GraphicFade: fades the alpha of a graphic (an Image, a Text) to a target over a time, after a
// delay, then calls its completion once, like a screen transition's mask. A new fade on the same
// graphic replaces the running one, whose completion then never runs. The fade runs on scaled time
// unless asked to run on real time (a fade during a pause). With no delay and no duration it is
// done at once.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

class Graphic;

class GraphicFade : public Component {
  ENGINE_COMPONENT(GraphicFade)
 public:
  // Starts a fade on the graphic's object; null when there is no graphic.
  static GraphicFade* Fade(Graphic* target, float toAlpha, float duration, float delay = 0,
                           std::function<void()> onComplete = {}, bool unscaledTime = false);
  // Stops without running the completion.
  void Cancel();
  bool running() const { return running_; }

  void Update() override;

 private:
  void Finish();
  Ref<Graphic> target_;
  float from_ = 0, to_ = 0, duration_ = 0, delay_ = 0, elapsed_ = 0;
  bool unscaled_ = false, running_ = false, started_ = false;
  std::function<void()> onComplete_;
};

}  // namespace engine
