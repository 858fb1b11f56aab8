// MenuBot: the --autoplay player of the whole zombie mode, started by the entry scene. It presses
// the buttons a person would, through the engine's input layer: answers the consent screen, waits
// out the loading screen, opens the corridor run and enters the house, where it hands over to the
// house bot until the first corridor is cleared; it then lets the house bot stop fighting, so the
// next room costs a life and the run comes back to its start screen, buys the cheapest weapon it
// can pay for and makes it the main weapon, loses its other lives the same way, reads the result
// screen in the zombie main menu and closes it. One plain line per step ("MenuBot: ...").
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game::content {

class MenuBot : public engine::Component {
  ENGINE_COMPONENT(MenuBot)
 public:
  // The weapon it saves up for.
  static constexpr const char* kTag = "MenuBot";
  // Whether the house bot fights in the rooms; off when the plan is to lose a life.
  bool fightRooms = true;

  // Creates the bot once; it survives scene loads.
  static void Ensure();
  void Start() override;

 private:
  engine::Routine Play();
  // Presses the named active object's centre with the pointer; false when it is not there.
  engine::Routine Click(std::string name);
  engine::Routine WaitForScene(std::string name);
  // Waits in the house until the house bot walks out of a cleared room.
  engine::Routine ClearRoom();
  // Goes into the house (from the start screen, or on in it) without fighting and waits until the
  // run is back out of the house.
  engine::Routine LoseLife();
  // Buys the cheapest priced weapon the store's balance pays for, if any.
  engine::Routine BuyWeapon();
};

}  // namespace game::content
