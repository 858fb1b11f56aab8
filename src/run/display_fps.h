// DisplayFPS: a frame counter for the levels. Its text shows "- -" until the first interval has
// passed, then the frames of each interval per second, counted in real time, so it keeps counting
// while the game is paused.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace game {

class DisplayFPS : public engine::Component {
  ENGINE_COMPONENT(DisplayFPS)
 public:
  std::string prefix = "FPS: ";
  float intervalUpdate = 1;

  // Whether the player asked for the counter in the settings ("displayFps").
  static bool Wanted();

  void Start() override;
  void Update() override;
  float currentSpeed() const { return currentSpeed_; }

 private:
  engine::Ref<engine::Text> text_;
  float elapsed_ = 0;
  int frames_ = 0;
  float currentSpeed_ = 0;
};

}  // namespace game
