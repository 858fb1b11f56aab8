// MenuBot: the --autoplay player of the whole zombie mode, started by the entry scene. It presses
// the buttons a person would, through the engine's input layer: answers the consent screen, waits
// out the loading screen, opens the corridor run, clears corridors until it can pay for a weapon,
// buys it in the store and makes it the main weapon, plays on until the last life is gone, reads
// the result screen in the zombie main menu and closes it. One plain line per step ("MenuBot: ...").
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game::content {

class MenuBot : public engine::Component {
  ENGINE_COMPONENT(MenuBot)
 public:
  // The weapon it saves up for.
  std::string weapon = "shotgun";
  std::string weaponCategory = "shotguns";  // the store tab it sits under

  // Creates the bot once; it survives scene loads.
  static void Ensure();
  void Start() override;

 private:
  engine::Routine Play();
  // Presses the named active object's centre with the pointer; false when it is not there.
  engine::Routine Click(std::string name);
  engine::Routine WaitForScene(std::string name);
};

}  // namespace game::content
