/*
 * Drives a text's colour from a timer that a changed score sets to 1 and physics steps count down
 * to 0. Writing the same score again refreshes the text but does not restart the flash.
 */
#include "run/text_scores.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace game {

void TextScores::Awake() {
  text_ = GetComponent<engine::Text>();
  if (engine::Text* t = text_.Get()) colorDefault_ = t->color;
}

void TextScores::SetValue(int scores) {
  engine::Text* t = text_.Get();
  if (scores != currentValue) {
    currentValue = scores;
    if (t) t->color = colorAdd;
    timer_ = 1;
  }
  if (t) t->text = std::to_string(scores);
}

void TextScores::FixedUpdate() {
  if (timer_ == 0) return;
  timer_ = std::max(timer_ - engine::Time::fixedDeltaTime(), 0.0f);
  // The timer is the weight of colorAdd: at 0.25 a quarter of the difference is left, at 0 none.
  if (engine::Text* t = text_.Get())
    t->color = {colorDefault_.r + (colorAdd.r - colorDefault_.r) * timer_,
                colorDefault_.g + (colorAdd.g - colorDefault_.g) * timer_,
                colorDefault_.b + (colorAdd.b - colorDefault_.b) * timer_, 1};
}

}  // namespace game
