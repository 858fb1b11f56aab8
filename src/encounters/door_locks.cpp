/*
 * The statics are a working copy of three saved texts. IsLocked fills them from the store, while
 * Lock and RememberDoor change them and write through at once. The target position is kept in
 * memory alone and passes from the door being left to the one being entered.
 */
#include "encounters/door_locks.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "save/player_prefs_file.h"

namespace game {

namespace {
// Saved data is found under these exact strings, unusual spelling included; changing one would
// orphan existing saves.
constexpr const char* kBlocked = "blockedDoors";
constexpr const char* kLastDoor = "lastOpenDoor";
constexpr const char* kLastScene = "lastSceenDoor";

std::vector<std::string> Entries(std::string_view list) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from < list.size()) {
    size_t end = list.find(DoorLocks::kEnd, from);
    if (end == std::string_view::npos) end = list.size();  // a cut-off last entry still counts
    // Empty entries are dropped: "D1;;D2" gives D1 and D2.
    if (end > from) out.emplace_back(list.substr(from, end - from));
    from = end + 1;
  }
  return out;
}
}  // namespace

void DoorLocks::ResetListBlocked() {
  PlayerPrefsFile::DeleteKey(kBlocked);
  PlayerPrefsFile::DeleteKey(kLastDoor);
  PlayerPrefsFile::DeleteKey(kLastScene);
  ResetStatics();
}

void DoorLocks::Lock(std::string_view door) {
  if (door.empty()) return;
  std::string list;
  // Rebuilt without the name, which is then appended: locking D1 in "D1;D2;" gives "D2;D1;". The
  // list should already be loaded, as Door::Start ensures through IsLocked, because the result
  // replaces the stored text.
  for (const std::string& e : Entries(listBlocked))
    if (e != door) list += e + kEnd;
  list += std::string(door) + kEnd;
  listBlocked = std::move(list);
  PlayerPrefsFile::SetString(kBlocked, listBlocked);
}

bool DoorLocks::IsLocked(std::string_view door) {
  // While nothing is locked, each call reads the store again and overwrites lastDoor and lastScene
  // too. RememberDoor therefore has to save its values and not just set the statics.
  if (listBlocked.empty()) {
    listBlocked = PlayerPrefsFile::GetString(kBlocked, "");
    lastDoor = PlayerPrefsFile::GetString(kLastDoor, "");
    lastScene = PlayerPrefsFile::GetString(kLastScene, "");
  }
  for (const std::string& e : Entries(listBlocked))
    if (e == door) return true;
  return false;
}

void DoorLocks::RememberDoor(std::string_view door, std::string_view scene) {
  lastDoor = door;
  lastScene = scene;
  PlayerPrefsFile::SetString(kLastDoor, lastDoor);
  PlayerPrefsFile::SetString(kLastScene, lastScene);
}

std::string DoorLocks::RememberedScene() {
  // An empty name is a normal state and is returned without a warning.
  if (lastScene.empty() || engine::SceneManager::IsRegistered(lastScene)) return lastScene;
  engine::Log::Warning("DoorLocks: the remembered scene \"" + lastScene + "\" is not a scene of the game");
  return {};
}

// Clears memory only; the saved keys stay, and the next IsLocked loads them again.
void DoorLocks::ResetStatics() {
  lastScene.clear();
  lastDoor.clear();
  listBlocked.clear();
  targetPosition.clear();
}

}  // namespace game
