// TextScores: a score text that flashes when the score changes: a new value turns the text
// `colorAdd`, and it fades back to its own colour over one second of physics steps.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace game {

class TextScores : public engine::Component {
  ENGINE_COMPONENT(TextScores)
 public:
  engine::Color colorAdd = engine::Color::White();
  int currentValue = 0;

  void Awake() override;
  void FixedUpdate() override;
  void SetValue(int scores);
  float timer() const { return timer_; }

 private:
  engine::Ref<engine::Text> text_;
  engine::Color colorDefault_ = engine::Color::White();
  float timer_ = 0;
};

}  // namespace game
