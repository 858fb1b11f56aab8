// Fixed poses for corpses placed in a scene. TransformBodyPosture records one child's local pose;
// DeadZombieBodyPosture holds a pose for a body's children. A body may carry several: at start one
// of them, chosen at random, is applied and all of them go, so exactly one pose is ever applied.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Transform;
}

namespace game {

struct TransformBodyPosture {
  std::string name;
  engine::Vector3 transform{};  // local x, local y, and the local z rotation floored to 0.01
  void Record(const engine::Transform& transformBody);
};

class DeadZombieBodyPosture : public engine::Component {
  ENGINE_COMPONENT(DeadZombieBodyPosture)
 public:
  std::vector<TransformBodyPosture> positions;
  bool selectRandom = true;

  void Start() override;
  // Every child (the object itself included) with an entry of the same name takes its pose.
  void TransformBody();
};

}  // namespace game
