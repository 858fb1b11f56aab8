// DoorLocks: the house's memory of its doors for the corridor run. A door to a room locks once
// it has been used, so every room is fought once per corridor; the door the player went in by is
// remembered so that he comes back out there. The locked names are kept as one text of entries,
// each followed by ";", in the save store ("blockedDoors"), together with the remembered door
// ("lastOpenDoor") and its scene ("lastSceenDoor"). Entries are compared whole: locking "D1"
// never touches "AD1;", and "AD1;" does not lock "D1".
#pragma once

#include <string>
#include <string_view>

namespace game {

struct DoorLocks {
  static inline std::string lastScene, lastDoor, listBlocked, targetPosition;
  static constexpr char kEnd = ';';

  // Deletes the three saved keys and empties the statics (next corridor, death, a new run).
  static void ResetListBlocked();
  // Moves the name to the end of the list, once, and stores the list.
  static void Lock(std::string_view door);
  // Loads the saved keys first while the list is empty.
  static bool IsLocked(std::string_view door);
  // Remembers the player's door and its scene and stores both.
  static void RememberDoor(std::string_view door, std::string_view scene);
  // The remembered scene when the scene registry knows it, otherwise empty: a saved text never
  // names anything but a registered scene.
  static std::string RememberedScene();

  static void ResetStatics();
};

}  // namespace game
