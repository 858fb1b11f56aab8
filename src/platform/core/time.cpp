/*
 * Forwards clock reads and the two setters to the TimeState of the current engine, or to a static
 * fallback while no engine exists. The setters ignore values out of range and keep the old one.
 * Only realtimeSinceStartup bypasses that state and measures from a steady clock.
 */
#include "platform/core/time.h"

#include <chrono>
#include <cmath>

#include "platform/core/engine.h"

namespace engine::Time {

namespace {
TimeState& State() {
  static TimeState fallback;
  Engine* e = Engine::Current();
  return e ? e->time() : fallback;
}
const auto g_start = std::chrono::steady_clock::now();
}  // namespace

float deltaTime() { return State().deltaTime; }
float unscaledDeltaTime() { return State().unscaledDeltaTime; }
float fixedDeltaTime() { return State().fixedDeltaTime; }
void SetFixedDeltaTime(float dt) {
  if (std::isfinite(dt) && dt > 0.0001f) State().fixedDeltaTime = dt;
}
double time() { return State().inFixedStep ? State().fixedTime : State().time; }
double unscaledTime() { return State().unscaledTime; }
double realtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}
uint64_t frameCount() { return State().frameCount; }
float timeScale() { return State().timeScale; }
void SetTimeScale(float scale) {
  if (std::isfinite(scale) && scale >= 0) State().timeScale = scale;
}
bool inFixedTimeStep() { return State().inFixedStep; }

int64_t GameClock() {
  const TimeState& s = State();
  // Time 10 at scale 0.5 gives 20. This reads s.time even inside a fixed step, where time()
  // switches to fixedTime.
  double v = s.timeScale > 0 ? s.time / s.timeScale : s.unscaledTime;
  if (!std::isfinite(v)) return 0;
  v = std::floor(v);
  // Casting a double outside the int64_t range is undefined, so values saturate at 9.0e18, a
  // little below the limit of about 9.22e18.
  if (v >= 9.0e18) return INT64_MAX;
  if (v <= -9.0e18) return INT64_MIN;
  return static_cast<int64_t>(v);
}

}  // namespace engine::Time
