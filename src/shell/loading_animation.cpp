/*
 * Cycles the dots on unscaled time, so a changed time scale does not affect them; an
 * animationSpeed of zero or less freezes the step.
 */
#include "shell/loading_animation.h"

#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "shell/localization.h"

namespace game {

void LoadingAnimation::Update() {
  elapsed_ += engine::Time::unscaledDeltaTime();
  if (animationSpeed > 0 && elapsed_ >= animationSpeed) {
    elapsed_ = 0;
    step_ = (step_ + 1) % 3;
  }
  if (engine::Text* t = loadingText.Get())
    t->text = Tr("loading.entering") + std::string(static_cast<size_t>(step_ + 1), '.');
}

}  // namespace game
