// The house bot: walks a corridor to its first unlocked door and uses it, fights a room through
// the Fight scene's bot until it is clear, walks to the room's exit and uses it, and takes the
// passage once every room of the corridor is done. It presses keys only (walk A/D, use E; the
// fight bot aims and fires with the mouse) and logs each door, clear and corridor change. When
// the mode's bot (MenuBot) plans to lose a life, it leaves the fight bot off in the rooms.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game::content {

class HouseBot : public engine::Component {
  ENGINE_COMPONENT(HouseBot)
 public:
  engine::Ref<engine::Transform> player;
  bool room = false;  // true in a room scene
  void Update() override;

 private:
  void Walk(int key);
  void Press(int key);
  int walkKey_ = 0, frame_ = 0, lastUse_ = -100, releaseKey_ = 0;
  bool clearLogged_ = false;
};

}  // namespace game::content
