// ControlUI: the four held controls of the sword mode (walk left/right, turn the sword
// anticlockwise/clockwise). The on-screen pad's buttons set them on press and clear them on
// release; on the desktop, while a game is running, the keys press the same buttons: A and D walk,
// J and L (or the left and right mouse buttons away from the interface) turn the sword.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/input.h"

namespace game {

class PadButton;

class ControlUI : public engine::Component {
  ENGINE_COMPONENT(ControlUI)
 public:
  bool MoveLeft = false;
  bool MoveRight = false;
  bool SwordLeft = false;
  bool SwordRight = false;
  // The pad's buttons, lit while a key holds them.
  engine::Ref<PadButton> pad_MoveLeft, pad_MoveRight, pad_SwordLeft, pad_SwordRight;

  void Update() override;
  void OnDisable() override { ResetControls(); }

  void ResetControls();
  void MoveLeft_Pressed(bool state) { MoveLeft = state; }
  void MoveRight_Pressed(bool state) { MoveRight = state; }
  void SwordLeft_Pressed(bool state) { SwordLeft = state; }
  void SwordRight_Pressed(bool state) { SwordRight = state; }

  static void DeclareMethods(engine::MethodTable& m);

 private:
  void MapKey(bool down, bool up, bool& flag, PadButton* pad);
  bool mouseSword_[2] = {};
};

}  // namespace game
