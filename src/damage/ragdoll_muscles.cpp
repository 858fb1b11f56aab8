/*
 * Both classes hold references that may go empty, so the joint or body is checked before each use.
 * MuscleJointLimits does its narrowing in the constructor and undoes it in ResetLimits;
 * MuscleTimeReflex has to be driven by repeated UpdateReflex calls until one returns false.
 */
#include "damage/ragdoll_muscles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody_2d.h"

namespace game {

MuscleJointLimits::MuscleJointLimits(engine::HingeJoint2D* hinge) : joint_(hinge) {
  if (!hinge) return;
  const engine::JointAngleLimits2D l = hinge->limits();
  limits = {std::min(l.min, l.max), std::max(l.min, l.max)};
  newLimits = limits;
  const engine::Rigidbody2D* other = hinge->connectedBody();
  if (!other) return;
  const float a = engine::mathf::DeltaAngle(hinge->transform()->eulerZ(), other->transform()->eulerZ());
  // A hinge at 30 degrees with limits -10 to 45 is narrowed to 30 to 31. An angle outside the
  // limits leaves the hinge as it was.
  if (a >= limits.min && a <= limits.max) {
    newLimits = {a, a + 1};
    hinge->set_limits(newLimits);
  }
}

void MuscleJointLimits::ResetLimits() {
  if (engine::HingeJoint2D* hinge = joint_.Get()) hinge->set_limits(limits);
}

MuscleTimeReflex::MuscleTimeReflex(engine::Joint2D* j) : joint(j) {
  timeReflex = engine::Random::RangeFloat(0.5f, 6.0f);
  sizeTimeStep = engine::Random::RangeFloat(0.2f, 0.5f);
  if (j) body = j->GetComponent<engine::Rigidbody2D>();
}

bool MuscleTimeReflex::UpdateReflex(float deltaTime) {
  const engine::Joint2D* j = joint.Get();
  if (timeReflex <= 0 || !j || !j->isActiveAndEnabled()) {
    timeReflex = 0;
    return false;
  }
  timeReflex -= deltaTime;
  // The remaining time is cut into steps: with steps of 0.4, 1.0 left gives k 2 and 0.7 gives 1,
  // and that change fires a twitch. stepped_ lets the first call fire too.
  const int k = static_cast<int>(std::floor(timeReflex / sizeTimeStep));
  if (!stepped_ || k != currentTimeStep_) {
    if (engine::Rigidbody2D* b = body.Get()) {
      const float sign = engine::Random::RangeInt(0, 2) == 0 ? -1.0f : 1.0f;
      // The twitch is sized in degree units, as every angle of this layer is.
      b->AddTorque(sign * b->mass() * static_cast<float>(engine::Random::RangeInt(ImpulseMin, ImpulseMax)) *
                   engine::mathf::kDeg2Rad);
    }
    currentTimeStep_ = k;
    stepped_ = true;
  }
  return true;
}

void MuscleTimeReflex::Destroy() {
  timeReflex = 0;
  body = nullptr;
  joint = nullptr;
}

}  // namespace game
