// Frame time as the game reads it: scaled and unscaled deltas, game time since start, the fixed
// step, the frame count and the global time scale (0 pauses fixed steps and scaled time).
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;          // scaled game time since start
  double unscaledTime = 0;  // real time since start
  double fixedTime = 0;     // scaled time of the last fixed step
  float deltaTime = 0;      // scaled; the fixed delta while fixed steps run
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 0.1f;  // at most 5 fixed steps a frame
  uint64_t frameCount = 0;
  uint64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

// Static reads of the current engine's clock (defaults when no engine exists).
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
void SetFixedDeltaTime(float dt);
double time();
double unscaledTime();
double realtimeSinceStartup();
uint64_t frameCount();
float timeScale();
// Negative and non-finite scales are refused.
void SetTimeScale(float scale);
bool inFixedTimeStep();
// The game clock: floor(scaled time / time scale), or floor(unscaled time) while the scale is 0.
// Never divides by zero and never converts a non-finite value.
int64_t GameClock();
}  // namespace Time

}  // namespace engine
