// SwordBot: the sword mode's autoplay player (--autoplay in "Main"). It presses what a player
// presses — the menu's buttons with the mouse, the walk and sword keys — and reads the course only
// to decide: from the menu it starts a game, closes the tutorial, and carries the sword right
// (walking and turning it clockwise, so the blade vaults the character over what is ahead); when
// the way stays blocked it swings the other way for a moment, and at last goes back to its
// checkpoint. It logs every checkpoint, stage and the win, and quits a little after winning.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

namespace engine {
class GameObject;
}

namespace game {

class SwordBot : public engine::Component {
  ENGINE_COMPONENT(SwordBot)
 public:
  // Seconds without getting further before the bot swings back, and before it retries.
  float stuckSwing = 3;
  float stuckRetry = 10;
  bool quitAfterWin = true;

  void Update() override;

 private:
  enum class Phase { Menu, Playing, Won };
  void Click(const char* objectName);
  void Hold(engine::KeyCode key, bool down);
  void Play();
  void Watch();
  void ReleaseAll();

  Phase phase_ = Phase::Menu;
  float wait_ = 0;
  bool clickUp_ = false;
  engine::Vector2 clickAt_{};
  bool held_[4] = {};  // D, L, J, A
  float bestX_ = -1e9f;
  float stuck_ = 0;
  float reverse_ = 0;
  int stage_ = 0;
  int checkpoint_ = -1;
  float wonFor_ = 0;
};

}  // namespace game
