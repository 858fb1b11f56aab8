// SourceOfBlood: a bleeding wound on a body part. It waits until its damage area activates, then
// emits drops from a point of the part, in the part's direction, at `elementsInSeconds`, carrying
// the part's own motion, until `totalElements` are used up; then it removes itself. A pulsing wound
// (timePulse > 0) spurts and pauses for timePulse seconds in turn. A jet pointing steeply down
// emits only close to the creature's feet. With blood effects off (an empty pool) the wound
// removes itself when its area starts.
#pragma once

#include <string>

#include "damage/blood_base.h"
#include "damage/component_area.h"
#include "platform/core/ref.h"

namespace game {

class SourceOfBlood : public EventComponentArea<SourceOfBlood> {
  ENGINE_COMPONENT(SourceOfBlood)
 public:
  // The pool cursor shared by every source.
  static inline int current = 0;
  // A drop from the pool of `dropsSource`'s class (its slot's object made on first use), or null.
  static BloodBase* GetDropsList(BloodBase* dropsSource);

  std::string nameSource;
  engine::Ref<BloodBase> drops;
  engine::Vector2 localPosition{};
  int angle = 0;
  float scaleAngleObject = 1;
  engine::Ref<engine::Transform> entity;
  int deviationAngle = 10;
  int elementsInSeconds = 10;
  int totalElements = 15;
  int totalMax = 0;
  float speedMin = 0, speedMax = 0.1f;
  bool spreadSpeed = false;
  float scale = 1;
  float timePulse = 0;

  void OnStartArea(AreaDamage* area) override;
  void Activation(AreaDamage* area) override;
  void Enable();
  void Enable(const std::string& name);
  void Disable(const std::string& name);

  float angleGlobal() const { return angleGlobal_; }
  float stepSpeed() const { return stepSpeed_; }
  // Drops emitted so far (diagnostics and tests).
  int emitted() const { return emitted_; }

  void Awake() override { set_enabled(false); }
  void Update() override;
  void LateUpdate() override;

 private:
  bool PoolHasSlots() const;
  float currentTimePulse_ = 0;
  float timer_ = 0;
  float stepSpeed_ = 0;
  float angleGlobal_ = 0;
  engine::Vector2 lastPosition_{};
  engine::Vector2 movePartBody_{};
  int emitted_ = 0;
};

}  // namespace game
