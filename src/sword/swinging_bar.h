// SwingingBar: a course obstacle that swings like a pendulum on a fixed pivot. Its body is
// kinematic and follows a sine of game time, so it pushes the player but is never pushed back, and
// it swings the same way in every run.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody_2d.h"

namespace game {

class SwingingBar : public engine::Component {
  ENGINE_COMPONENT(SwingingBar)
 public:
  engine::Ref<engine::Rigidbody2D> body;
  float swing = 60;  // degrees either side of hanging down
  float speed = 60;  // peak degrees per second
  float phase = 0;   // seconds

  void FixedUpdate() override;
  // The bar's angle at a time, in degrees from hanging straight down.
  float AngleAt(double time) const;
};

}  // namespace game
