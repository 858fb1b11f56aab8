// MenuBot: the --autoplay player of the whole zombie mode, started by the entry scene. It presses
// the buttons a person would, through the engine's input layer: answers the consent screen, waits
// out the loading screen, opens the corridor run and enters the house, where it hands over to the
// house bot until the first corridor is cleared; it then lets the house bot stop fighting, so the
// next room costs a life and the run comes back to its start screen, buys the cheapest weapon it
// can pay for and makes it the main weapon, loses its other lives the same way, reads the result
// screen in the zombie main menu and closes it. Between its lives it also buys a life at the lives
// desk. Then it reads the picture book, looks at the settings, and opens every other mode from
// the modes screen in turn: it pauses the level once and resumes it, and lets the level's own bot
// play it back to the menu; the endless modes (Fight, Range) it plays a while and leaves through
// their pause menu (a mode without a button is skipped; one that does not come back in time is
// left through its pause menu too). Started in the zombie main menu itself, it plays only the
// other modes. One plain line per step ("MenuBot: ..."), the last "MenuBot: every mode played".
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/input/input.h"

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
  // Buys the first life on sale at the start screen's lives desk, if the balance pays for it.
  engine::Routine BuyLife();
  // Selects the mode on the main menu's modes screen and presses play.
  engine::Routine OpenMode(std::string mode);
  // Pauses the level once (after its first seconds) and resumes it, if it has a pause button.
  engine::Routine PauseOnce();
  // Leaves the level through its pause menu, if it has one, and waits a little for the menu.
  engine::Routine LeaveByPause();
  // Presses and releases a key.
  engine::Routine PressKey(engine::KeyCode key);
  // Turns the picture book's pages and looks at the settings screen.
  engine::Routine ReadHelp();
  // Each mode after the corridor run, from the main menu back to it.
  engine::Routine PlayModes();
};

}  // namespace game::content
