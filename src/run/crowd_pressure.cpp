/*
 * Turns real time and distance walked into one factor and writes it into the spawners. Start must
 * run before Step, because it notes the reference x and the start speeds. Step renews the factor
 * each frame but touches the spawners only when the update period has passed. Speeds are matched
 * to spawners by index, so both calls need the list in the same order.
 */
#include "run/crowd_pressure.h"

#include <algorithm>

#include "encounters/manager_zombies.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"

namespace game {

void CrowdPressure::Start(const std::vector<ManagerZombies*>& spawners, float x, const std::string& owner) {
  startX_ = x;
  startMinSpeed_.clear();
  for (const ManagerZombies* m : spawners) startMinSpeed_.push_back(m->scaleSpeedMove);
  scaleTimer_ = 1;
  currentTimerCrowd_ = markDistTimer_ = 0;
  if (timeCrowd == 0) engine::Log::Warning(owner + ": timeCrowd 0, no pressure from time");
  if (wallRoom == 0) engine::Log::Warning(owner + ": wallRoom 0, no pressure from advance");
}

void CrowdPressure::Step(const std::vector<ManagerZombies*>& spawners, float x) {
  if (engine::Time::timeScale() == 0) return;
  // Real seconds, so the rescue's slow motion does not slow the crowd.
  currentTimerCrowd_ += engine::Time::unscaledDeltaTime();
  // With timeCrowd 120, 30 s give (120 - 30) / 120 = 0.75; a span of 0 skips the division and
  // stays at 1.
  const float byTime = timeCrowd != 0 ? engine::mathf::Clamp01((timeCrowd - currentTimerCrowd_) / timeCrowd) : 1.0f;
  const float byAdvance = wallRoom != 0 ? 1 - engine::mathf::Clamp01((x - startX_) / wallRoom) : 1.0f;
  scaleTimer_ = std::min(byTime, byAdvance);
  if (currentTimerCrowd_ - markDistTimer_ <= kUpdatePeriod) return;
  markDistTimer_ = currentTimerCrowd_;
  for (size_t i = 0; i < spawners.size() && i < startMinSpeed_.size(); ++i) {
    ManagerZombies* m = spawners[i];
    m->periodScale = scaleTimer_;
    // The factor falls, so the maximum comes first: 1 gives the noted start speed, 0 gives
    // scaleSpeedMoveMax.
    m->scaleSpeedMove = engine::mathf::Lerp(m->scaleSpeedMoveMax, startMinSpeed_[i], scaleTimer_);
  }
}

}  // namespace game
