/*
 * A door acts at both ends of a passage, and DoorLocks carries the state between the two scenes.
 * On leaving, it writes the target door, the lock and the remembered door before loading the
 * scene. On arrival, the door whose name matches the target moves the player to itself and clears
 * the target, and a locked door then removes itself in favour of its mark.
 */
#include "encounters/door.h"

#include "encounters/door_locks.h"
#include "encounters/manager_zombies.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "player/player.h"

namespace game {

namespace {
void Play(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip) return;
  // The sound comes from the player's source, so without a player on stage nothing is heard.
  Player* p = Player::onStage.Get();
  if (engine::AudioSource* s = p ? p->sound.Get() : nullptr) s->PlayOneShot(clip.get());
}
}  // namespace

void Door::Start() {
  engine::Log::Info("ManagerZombies.aliveSceneTotal:" + std::to_string(ManagerZombies::aliveSceneTotal));
  DoorLocks::IsLocked(objectName());  // loads the saved keys once
  // Depends on the IsLocked call above, which may have just filled lastDoor from the save.
  if (positionName.empty()) positionName = DoorLocks::lastDoor;
  // The remembered door claims the arrival for itself, replacing whatever target was set.
  if (positionPlayerIsDoor && objectName() == DoorLocks::lastDoor) DoorLocks::targetPosition = objectName();
  if (objectName() == DoorLocks::targetPosition) {
    if (Player* p = Player::onStage.Get()) {
      const engine::Vector3 at = transform()->position(), was = p->transform()->position();
      // Just x is taken from the door; the player keeps his own height and depth.
      p->transform()->SetPosition({at.x, was.y, was.z});
      engine::Log::Info("Door: the player comes in at " + objectName());
    }
    Play(soundCurrentDoor);
    DoorLocks::targetPosition.clear();
  }
  // Last, because a locked door destroys itself here and must have placed the player first.
  Block();
}

void Door::Block() {
  engine::GameObject* mark = markClearRoom.Get();
  if (blockDoor && enabled() && DoorLocks::IsLocked(objectName())) {
    if (mark) {
      mark->SetActive(true);
      // A mark that is a child of the door would be destroyed along with it, so it moves up to the
      // door's parent. The new name, such as "D1.mark", still tells which door it belonged to.
      if (mark->transform()->parent() == transform()) {
        mark->transform()->SetParent(transform()->parent());
        mark->set_name(objectName() + "." + mark->name());
      }
    }
    if (auto* area = GetComponent<InteractionArea>()) {
      // InteractionArea never counts the player as inside at radius 0.
      area->radius = 0;
      area->set_enabled(false);
    }
    set_enabled(false);
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
  } else if (mark) {
    mark->SetActive(false);
    engine::Destroy(mark);
  }
  // Block runs again whenever the player enters the area; the mark has been dealt with by then.
  markClearRoom = nullptr;
}

void Door::OnActivationArea() {
  if (!enabled()) return;
  if (DoorLocks::IsLocked(objectName())) {
    Play(soundLocked);
    return;
  }
  OnScreenExit(objectName());
}

void Door::OnScreenExit(const std::string& nameObject) {
  if (nameObject != objectName()) return;
  // Tested before anything is stored, so a bad scene name neither locks the door nor changes the
  // target.
  if (!engine::SceneManager::IsRegistered(sceneName)) {
    engine::Log::Warning("Door " + objectName() + ": \"" + sceneName + "\" is not a scene of the game");
    return;
  }
  DoorLocks::targetPosition = positionName;
  if (blockDoor) DoorLocks::Lock(objectName());
  if (positionPlayerIsDoor) DoorLocks::RememberDoor(objectName(), engine::SceneManager::GetActiveSceneName());
  Play(soundCurrentDoor);
  engine::Log::Info("Door: " + objectName() + " opens to " + sceneName);
  engine::SceneManager::LoadScene(sceneName);
}

}  // namespace game
