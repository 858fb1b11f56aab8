// Room dressing drawn once per visit. BackgroundGenerator: random furniture out of a tree of
// alternatives — from each child of the object down, one child of every node is kept at random
// and its siblings removed, until a node with a single child. BackgroundImage: a UI backdrop that
// wobbles every few tenths of a second, growing the more it tilts.
#pragma once

#include "platform/core/component.h"

namespace engine {
class Transform;
}

namespace game {

class BackgroundGenerator : public engine::Component {
  ENGINE_COMPONENT(BackgroundGenerator)
 public:
  void Start() override;
  // Keeps one random child of every node from `parent` down.
  static void SelectChild(engine::Transform* parent);
};

class BackgroundImage : public engine::Component {
  ENGINE_COMPONENT(BackgroundImage)
 public:
  float angleMax = 0, scaleMax = 1;
  float timeStep = 0.30769f;

  void Start() override;
  void UpdateTransform();
  static void DeclareMethods(engine::MethodTable& m);
};

}  // namespace game
