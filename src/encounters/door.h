// Door: a door of the house. Used through its interaction area it loads the scene it leads to
// and names the door of that scene where the player is to appear; a door to a room locks once
// used (DoorLocks) and then shows its mark instead of itself, so each room is fought once per
// corridor. The player's own door is remembered: coming back, he appears at it.
#pragma once

#include <memory>
#include <string>

#include "encounters/interaction_area.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace game {

class Door : public engine::Component, public IInteractionArea {
  ENGINE_COMPONENT(Door)
 public:
  std::string sceneName;     // the scene the door leads to (a registered scene)
  std::string positionName;  // the door of that scene where the player appears; empty: the remembered door
  bool positionPlayerIsDoor = false;
  bool blockDoor = false;
  engine::Ref<engine::GameObject> markClearRoom;
  std::shared_ptr<engine::AudioClip> soundCurrentDoor, soundLocked;

  void Start() override;
  void OnActiveArea() override { Block(); }
  void OnActivationArea() override;
  // Leaves through this door (the end of the screen fade).
  void OnScreenExit(const std::string& nameObject);
  // A locked door gives way to its mark.
  void Block();
};

}  // namespace game
