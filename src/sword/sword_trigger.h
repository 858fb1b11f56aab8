// SwordTrigger: the end of a stage, in front of the dragon. The first armed trigger that anything
// enters (while no stage end runs) disarms itself and plays the stage end: the dragon speaks and
// stares, control stops; after the last section the game is over, otherwise the dragon breathes
// fire, the screen fades, and the player starts again at the beginning with a longer sword and
// one more section open. Several triggers on one object serve the stages in turn.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/physics/physics_types.h"

namespace game {

class SwordTrigger : public engine::Component, public engine::ITrigger2DListener {
  ENGINE_COMPONENT(SwordTrigger)
 public:
  bool activaed = true;
  int eyeScale = 1;
  std::string dialog = "对话内容";

  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  engine::Routine StageEnd();
};

}  // namespace game
