// PhysicsMaterial2D: a shared surface description (friction, bounciness) that colliders point at.
// It is an asset: colliders keep a Ref to it, so code can compare materials by identity (same
// asset) or by name (same kind of surface). The owner keeps the object alive; it registers itself
// with the current engine on construction so Refs can find it.
#pragma once

#include <string>

#include "platform/core/object.h"

namespace engine {

class PhysicsMaterial2D : public Object {
 public:
  explicit PhysicsMaterial2D(std::string name = "PhysicsMaterial2D", float friction = 0.4f, float bounciness = 0.0f);
  PhysicsMaterial2D(const PhysicsMaterial2D&) = delete;
  ~PhysicsMaterial2D() override;

  float friction() const { return friction_; }
  // Negative and non-finite values are refused with a warning.
  void set_friction(float f);
  float bounciness() const { return bounciness_; }
  void set_bounciness(float b);

  // Colliders that use this material pick up changes before the next step.
  uint32_t version() const { return version_; }
  // Counts changes of every material, so colliders need not look at theirs every step.
  static uint64_t changeCount() { return changes_; }

 private:
  float friction_;
  float bounciness_;
  uint32_t version_ = 0;
  static inline uint64_t changes_ = 0;
};

}  // namespace engine
