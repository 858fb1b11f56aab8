#include "sword/swinging_bar.h"

#include <cmath>

#include "platform/core/time.h"

namespace game {

float SwingingBar::AngleAt(double time) const {
  if (swing <= 0) return 0;
  // Peak angular speed is swing * w (in degrees per second when w is in radians per second).
  const double w = speed / swing;
  return static_cast<float>(swing * std::sin((time + phase) * w));
}

void SwingingBar::FixedUpdate() {
  engine::Rigidbody2D* b = body.Get();
  if (!b) return;
  b->MoveRotation(AngleAt(engine::Time::time() + engine::Time::fixedDeltaTime()));
}

}  // namespace game
