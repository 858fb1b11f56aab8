// CrowdPressure: how a crowd presses harder on the spawners next to a mode, shared by the crowd and
// the rescue modes. The pressure factor falls from 1 to 0 as the crowd timer (real seconds since
// the start, none while the game is paused) runs through `timeCrowd` and as the mode object
// advances `wallRoom` to the right of where it started; the lower of the two wins. Every 0.2 s the
// factor becomes the spawners' period scale, and their zombies' speed moves from its start value
// towards the spawner's maximum: zombies come faster and faster. A span of 0 is level data that
// cannot press: it is logged and leaves that pressure at none.
#pragma once

#include <string>
#include <vector>

namespace game {

class ManagerZombies;

class CrowdPressure {
 public:
  static constexpr float kUpdatePeriod = 0.2f;

  float timeCrowd = 120;
  float wallRoom = 10;

  // Notes the start x and every spawner's start speed; `owner` names the mode in the log lines.
  void Start(const std::vector<ManagerZombies*>& spawners, float x, const std::string& owner);
  // One frame at the mode's current x.
  void Step(const std::vector<ManagerZombies*>& spawners, float x);

  float factor() const { return scaleTimer_; }
  float timer() const { return currentTimerCrowd_; }

 private:
  float startX_ = 0;
  std::vector<float> startMinSpeed_;
  float scaleTimer_ = 1;
  float currentTimerCrowd_ = 0;
  float markDistTimer_ = 0;
};

}  // namespace game
