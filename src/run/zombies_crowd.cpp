/*
 * Runs the crowd level on a slow poll. Start hands the spawners to the CrowdPressure, which Update
 * steps every frame until the level ends, while CheckAlive repeats to show the scene's zombie
 * count and look for the win. Whichever of the win and the player's death comes first sets ended_,
 * stops the poll and arranges for LoadScene, which books the score.
 */
#include "run/zombies_crowd.h"

#include "encounters/manager_zombies.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "player/player.h"
#include "run/book_one_level.h"
#include "run/screen_title_level.h"

namespace game {

void ZombiesCrowd::DeclareMethods(engine::MethodTable& m) {
  m.Add("CheckAlive", &ZombiesCrowd::CheckAlive);
  m.Add("LoadScene", &ZombiesCrowd::LoadScene);
}

std::vector<ManagerZombies*> ZombiesCrowd::Spawners() const { return gameObject()->GetComponents<ManagerZombies>(); }

void ZombiesCrowd::Start() {
  // Done before the pressure starts, so the x given to it is read with the new parent in place.
  if (engine::Transform* container = playerContainer.Get()) transform()->SetParent(container, true);
  pressure_.timeCrowd = timeCrowd;
  pressure_.wallRoom = wallRoom;
  pressure_.Start(Spawners(), transform()->position().x, "ZombiesCrowd " + objectName());
  InvokeRepeating("CheckAlive", kFirstCheck, kCheckPeriod);
  if (engine::Text* t = numZombies.Get()) t->text = std::to_string(ManagerZombies::aliveSceneTotal);
  if (ScreenTitleLevel* title = titleLevel.Get()) title->ShowStart();
  Player::listenersDeath.Clear();
  Player::listenersDeath.Add(this, &ZombiesCrowd::OnDeathPlayer);
  engine::Log::Info("ZombiesCrowd: " + std::to_string(ManagerZombies::aliveSceneTotal) + " zombies in the crowd");
}

void ZombiesCrowd::Update() {
  if (!ended_) pressure_.Step(Spawners(), transform()->position().x);
}

void ZombiesCrowd::CheckAlive() {
  if (engine::Text* t = numZombies.Get()) t->text = std::to_string(ManagerZombies::aliveSceneTotal);
  // The check runs first after 10 seconds and then every 4, so the win can be noticed up to 4
  // seconds after the last zombie is gone.
  if (ManagerZombies::aliveSceneTotal > 0 || ended_) return;
  ended_ = true;
  CancelInvoke("CheckAlive");
  engine::Log::Info("ZombiesCrowd: won, every zombie dealt with");
  if (ScreenTitleLevel* title = titleLevel.Get())
    title->ShowCompelete([self = engine::Ref<ZombiesCrowd>(this)] {
      if (ZombiesCrowd* mode = self.Get()) mode->LoadScene();
    });
  else
    Invoke("LoadScene", 2);
}

void ZombiesCrowd::OnDeathPlayer() {
  if (ended_) return;
  ended_ = true;
  CancelInvoke("CheckAlive");
  engine::Log::Info("ZombiesCrowd: lost, the player died with " + std::to_string(ManagerZombies::aliveSceneTotal) +
                    " zombies left");
  Invoke("LoadScene", 4);
}

void ZombiesCrowd::LoadScene() {
  // Keeps the level from being booked twice if this is called again.
  if (loaded_) return;
  loaded_ = true;
  const Player* p = Player::onStage.Get();
  BookOneLevel(p ? p->scores() : 0, sceneComplete);
}

void ZombiesCrowd::OnDestroy() { Player::listenersDeath.Remove(this, &ZombiesCrowd::OnDeathPlayer); }

}  // namespace game
