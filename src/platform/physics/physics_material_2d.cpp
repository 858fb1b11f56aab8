/*
 * Validates and stores surface values, and bumps both the material's own version and the shared
 * change count on each accepted set, even when the value is the same.
 */
#include "platform/physics/physics_material_2d.h"

#include <cmath>

#include "platform/core/log.h"

namespace engine {

// Bad arguments are replaced without a warning, by 0.4 for friction and 0 for bounciness, whereas
// the setters warn and keep the old value.
PhysicsMaterial2D::PhysicsMaterial2D(std::string name, float friction, float bounciness)
    : friction_(std::isfinite(friction) && friction >= 0 ? friction : 0.4f),
      bounciness_(std::isfinite(bounciness) && bounciness >= 0 ? bounciness : 0.0f) {
  name_ = std::move(name);
  RegisterObject(*this);
}

PhysicsMaterial2D::~PhysicsMaterial2D() { UnregisterObject(*this); }

void PhysicsMaterial2D::set_friction(float f) {
  if (!std::isfinite(f) || f < 0) {
    Log::Warning("PhysicsMaterial2D '" + name_ + "': friction must be a finite value of at least 0");
    return;
  }
  friction_ = f;
  ++version_;
  ++changes_;
}

void PhysicsMaterial2D::set_bounciness(float b) {
  if (!std::isfinite(b) || b < 0) {
    Log::Warning("PhysicsMaterial2D '" + name_ + "': bounciness must be a finite value of at least 0");
    return;
  }
  bounciness_ = b;
  ++version_;
  ++changes_;
}

}  // namespace engine
