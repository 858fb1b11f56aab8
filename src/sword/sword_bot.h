// SwordBot: the sword mode's autoplay player (--autoplay in "Main"). It presses what a player
// presses — the menu's buttons with the mouse, the walk and sword keys — and reads the course only
// to decide: from the menu it starts a game, closes the tutorial, and carries the sword right
// (walking with the blade held up; before a wall it stands off, raises the blade and turns it
// clockwise over the top, so the blade hooks the edge and levers the character up); when the way
// stays blocked it goes back to its checkpoint. It logs every checkpoint, stage and the win, and quits a little after
// winning.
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
  // Seconds without getting further before the bot climbs anyway, and before it goes back to its
  // checkpoint.
  float blockedAfter = 1;
  float stuckRetry = 12;
  // A wall nearer than `approach` is climbed from `standOff` away.
  float approach = 0.9f;
  float standOff = 0.5f;
  // A drop this far ahead is a gap: the bot stops at its edge and vaults it.
  float gapLook = 0.55f;
  // Deeper than this below the feet is a gap; shallower is a step down.
  float gapDepth = 6;
  // The blade's angle while walking, degrees from upright (anticlockwise positive), and the angle
  // past which the character walks on during a climb.
  float carryAngle = 15;
  float walkOverAngle = -100;
  bool quitAfterWin = true;

  void Update() override;

 private:
  enum class Phase { Menu, Playing, Won };
  enum class Move { Walk, Raise, Swing };
  void Click(const char* objectName);
  void Hold(engine::KeyCode key, bool down);
  void Play();
  void Watch();
  void ReleaseAll();
  void Steer(float angle, float target, float slack);

  Phase phase_ = Phase::Menu;
  float wait_ = 0;
  bool clickUp_ = false;
  engine::Vector2 clickAt_{};
  bool held_[4] = {};  // D, L, J, A
  float bestX_ = -1e9f;
  float stuck_ = 0;
  Move move_ = Move::Walk;
  float moveTime_ = 0;
  float lastAngle_ = 0;
  float swept_ = 0;
  float swingFromY_ = 0;
  int tries_ = 0;
  float airTime_ = 0;
  float standOffNow_ = 0.5f;
  float gapLookNow_ = 0.55f;
  int stage_ = 0;
  int checkpoint_ = -1;
  float wonFor_ = 0;
};

}  // namespace game
