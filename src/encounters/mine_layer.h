// MineLayer: lays mines through the interaction area next to it. Each press of the use button
// takes one mine of the chosen kind from the mine screen's counts and drops a copy of that kind's
// template on the floor in front of the barricade, each next one a step further out; with none
// owned the mine store opens instead.
#pragma once

#include <string>
#include <vector>

#include "encounters/interaction_area.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class MinefiledScreen;

class MineLayer : public engine::Component, public IInteractionArea {
  ENGINE_COMPONENT(MineLayer)
 public:
  struct Kind {
    std::string id;
    engine::Ref<engine::GameObject> prototype;
  };
  engine::Ref<MinefiledScreen> screen;
  std::vector<Kind> kinds;
  engine::Vector2 firstPlace{};  // world point of the first mine
  float step = 1.2f;             // along x to each next one
  int places = 4;                // then it starts again at the first place

  int laid() const { return laid_; }
  void OnActivationArea() override;

 private:
  int laid_ = 0;
};

}  // namespace game
