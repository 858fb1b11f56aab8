// Area reactions that take a body apart. DestroyJoint breaks one joint of the ragdoll and pushes
// the freed part; DestroyBodyJoints cuts a body loose from every joint that holds it. Both tell
// their listeners (the zombie) once the work is done, so the owner can die or adopt the loose part.
#pragma once

#include "damage/component_area.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Joint2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class DestroyJoint : public EventComponentArea<DestroyJoint> {
  ENGINE_COMPONENT(DestroyJoint)
 public:
  engine::Ref<engine::Joint2D> joint;
  engine::Vector2 impulse{};  // world impulse given to the freed body at the joint's anchor

  void Activation(AreaDamage* area) override;
};

class DestroyBodyJoints : public EventComponentArea<DestroyBodyJoints> {
  ENGINE_COMPONENT(DestroyBodyJoints)
 public:
  engine::Ref<engine::Rigidbody2D> body;
  engine::Vector2 impulse{};

  void Activation(AreaDamage* area) override;
};

// An impulse at a point, skipped with a warning when it is not finite (a degenerate reaction,
// such as an anchor exactly at the centre of mass giving a zero-length direction).
bool PushBody(engine::Rigidbody2D& body, engine::Vector2 impulse, engine::Vector2 worldPoint);

}  // namespace game
