#include "damage/area_reactions.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace game {

bool PushBody(engine::Rigidbody2D& body, engine::Vector2 impulse, engine::Vector2 worldPoint) {
  if (!impulse.IsFinite() || !worldPoint.IsFinite()) {
    engine::Log::Warning("Area reaction: a non-finite push on " + body.objectName() + " is skipped");
    return false;
  }
  if (impulse.x == 0 && impulse.y == 0) return false;
  body.AddForceAtPosition(impulse, worldPoint, engine::ForceMode2D::Impulse);
  return true;
}

void DestroyJoint::Activation(AreaDamage*) {
  engine::Joint2D* j = joint.Get();
  if (!j) return;
  engine::Rigidbody2D* freed = j->GetComponent<engine::Rigidbody2D>();
  engine::Destroy(j);
  joint = nullptr;
  if (freed && freed->simulated()) PushBody(*freed, impulse, freed->worldCenterOfMass());
  InvokeActivationListener();
}

void DestroyBodyJoints::Activation(AreaDamage*) {
  engine::Rigidbody2D* b = body.Get();
  if (!b || !b->gameObject()) return;
  for (engine::Joint2D* j : b->gameObject()->GetComponents<engine::Joint2D>()) engine::Destroy(j);
  // Joints of other bodies that hang on this one.
  if (engine::GameObject* top = b->transform()->root()->gameObject())
    for (engine::Joint2D* j : top->GetComponentsInChildren<engine::Joint2D>(true))
      if (j->connectedBody() == b) engine::Destroy(j);
  if (b->simulated()) PushBody(*b, impulse, b->worldCenterOfMass());
  InvokeActivationListener();
}

}  // namespace game
