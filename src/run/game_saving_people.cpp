/*
 * Takes the rescue level from its start to the change of scene. CheckAlive polls for the win,
 * while a person's death and the player's death both lead to OnGameOver, which starts the load
 * timer that Update counts down. These endings meet in LoadScene, where loaded_ lets the result be
 * booked only once. ended_ keeps a second ending out and closeUp_ a second close-up. The close-up
 * changes the global time scale, so RestoreTimeScale has to run before the level is left.
 */
#include "run/game_saving_people.h"

#include <algorithm>

#include "encounters/manager_zombies.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "player/camera_game.h"
#include "player/player.h"
#include "run/book_one_level.h"
#include "run/screen_title_level.h"
#include "zombies/zombie_in_home.h"

namespace game {

void GameSavingPeople::DeclareMethods(engine::MethodTable& m) {
  // InvokeRepeating, Invoke and CancelInvoke use these names as strings, so a renamed method must
  // be changed there too.
  m.Add("CheckAlive", &GameSavingPeople::CheckAlive);
  m.Add("LoadScene", &GameSavingPeople::LoadScene);
}

std::vector<ManagerZombies*> GameSavingPeople::Spawners() const {
  return gameObject()->GetComponents<ManagerZombies>();
}

void GameSavingPeople::Start() {
  IPeopleListener::scene = this;
  // Under the player's container this object's x moves along with it, which is what the pressure
  // measures as advance.
  if (engine::Transform* container = playerContainer.Get()) transform()->SetParent(container, true);
  // Both spans go in before pressure_.Start, which checks them for 0 and warns.
  pressure_.timeCrowd = timeCrowd;
  pressure_.wallRoom = wallRoom;
  pressure_.Start(Spawners(), transform()->position().x, "GameSavingPeople " + objectName());
  gameCamera_ = engine::FindObjectOfType<CameraGame>();
  InvokeRepeating("CheckAlive", kFirstCheck, kCheckPeriod);
  Player::listenersDeath.Clear();
  Player::listenersDeath.Add(this, &GameSavingPeople::OnGameOver);
  // The rescue has no start title.
  if (ScreenTitleLevel* title = titleLevel.Get())
    if (engine::GameObject* shown = title->titleObject.Get()) shown->SetActive(false);
  if (engine::Text* t = scoresCurrent.Get()) t->text = "0";
  engine::Log::Info("GameSavingPeople: " + std::to_string(ManagerZombies::aliveSceneTotal) +
                    " zombies and people to deal with");
}

void GameSavingPeople::Update() {
  // Nothing advances while the game is paused; the timers run on real time otherwise, so the
  // slow motion does not stretch them.
  if (engine::Time::timeScale() == 0) return;
  const float real = engine::Time::unscaledDeltaTime();
  if (!ended_) pressure_.Step(Spawners(), transform()->position().x);
  if (closeUp_) CloseUp(real);
  // 0 means that no load is pending, so the timer is set back to exactly 0 before loading.
  if (timerLoadScene_ != 0) {
    timerLoadScene_ -= real;
    if (timerLoadScene_ <= 0) {
      timerLoadScene_ = 0;
      LoadScene();
    }
  }
}

void GameSavingPeople::CloseUp(float realDelta) {
  if (const ZombieInHome* person = deadPerson_.Get())
    if (const engine::Transform* torso = person->body.Get()) target_ = engine::Vector2(torso->position());
  timerCamera_ = std::max(0.0f, timerCamera_ - realDelta);
  // f runs from 1 down to 0: after 0.75 s it is 0.5, and a time scale going from 1 to 0.25 stands
  // at 0.625. Once f is 0 the target values hold until the scene changes.
  const float f = timerCamera_ / kCloseUpTime;
  if (engine::Camera* cam = engine::Camera::main()) {
    const engine::Vector2 at = engine::Vector2::Lerp(target_ + closeUpOffset, engine::Vector2(startCameraPosition_), f);
    cam->transform()->SetPosition({at.x, at.y, startCameraPosition_.z});
    cam->set_orthographicSize(engine::mathf::Lerp(targetCameraSize, startCameraSize_, f));
    // The follow component may be disabled by now, but its clamp is still used to limit the
    // position, after the new size is set.
    if (const CameraGame* follow = gameCamera_.Get()) follow->ClampPosition(*cam);
  }
  engine::Time::SetTimeScale(engine::mathf::Lerp(targetTimeScale, startTimeScale_, f));
}

void GameSavingPeople::CheckAlive() {
  // The total is polled, so the win comes with the next check and not at the moment the count
  // reaches 0.
  if (ManagerZombies::aliveSceneTotal > 0 || ended_) return;
  ended_ = true;
  CancelInvoke("CheckAlive");
  engine::Log::Info("GameSavingPeople: won, everybody dealt with, " + std::to_string(numAliveScores_) + " saved");
  // The callback holds a Ref instead of a bare pointer, so it does nothing if the mode is gone
  // when the title finishes.
  if (ScreenTitleLevel* title = titleLevel.Get())
    title->ShowCompelete([self = engine::Ref<GameSavingPeople>(this)] {
      if (GameSavingPeople* mode = self.Get()) mode->LoadScene();
    });
  else
    Invoke("LoadScene", 2);
}

void GameSavingPeople::OnSavedPerson() {
  ++numAliveScores_;
  if (engine::Text* t = scoresCurrent.Get()) t->text = std::to_string(numAliveScores_);
  engine::Log::Info("GameSavingPeople: saved " + std::to_string(numAliveScores_));
}

void GameSavingPeople::OnDeathPeople(ZombieInHome* person) {
  if (closeUp_ || loaded_) return;  // only the first death counts
  closeUp_ = true;
  deadPerson_ = person;
  if (person)
    if (const engine::Transform* torso = person->body.Get()) target_ = engine::Vector2(torso->position());
  // The camera's place and size are noted before the first CloseUp, which blends away from them.
  if (const engine::Camera* cam = engine::Camera::main()) {
    startCameraPosition_ = cam->transform()->position();
    startCameraSize_ = cam->orthographicSize();
    // Without a body the close-up stays on the camera's own position, moved only by closeUpOffset.
    if (!person) target_ = engine::Vector2(startCameraPosition_);
  }
  startTimeScale_ = engine::Time::timeScale();
  timeScaleNoted_ = true;
  if (engine::GameObject* ui = canvas.Get()) ui->SetActive(false);
  engine::Log::Info("GameSavingPeople: a person died, the level ends in slow motion");
  OnGameOver();
}

void GameSavingPeople::OnGameOver() {
  // If a person dies after the player, the close-up still runs but the load timer is not set back
  // to 3 s.
  if (ended_) return;
  ended_ = true;
  // A camera still following the player would compete with CloseUp for the position.
  if (CameraGame* follow = gameCamera_.Get()) follow->set_enabled(false);
  CancelInvoke("CheckAlive");
  timerLoadScene_ = kLoadDelay;
  for (ManagerZombies* m : Spawners()) m->set_enabled(false);
  engine::Log::Info("GameSavingPeople: the level is over, " + std::to_string(numAliveScores_) + " saved");
}

void GameSavingPeople::RestoreTimeScale() {
  // LoadScene and OnDestroy both call this; the flag keeps the second call from overwriting a time
  // scale set in between.
  if (!timeScaleNoted_) return;
  timeScaleNoted_ = false;
  engine::Time::SetTimeScale(startTimeScale_);
}

void GameSavingPeople::LoadScene() {
  if (loaded_) return;
  loaded_ = true;
  RestoreTimeScale();
  // Cleared only while it still points here, so another listener registered since then keeps its
  // place.
  if (IPeopleListener::scene.Get() == this) IPeopleListener::scene = nullptr;
  BookOneLevel(static_cast<float>(numAliveScores_), sceneComplete);
}

// A level left another way (the pause menu) must not leave the slow motion behind.
void GameSavingPeople::OnDestroy() {
  RestoreTimeScale();
  Player::listenersDeath.Remove(this, &GameSavingPeople::OnGameOver);
  if (IPeopleListener::scene.Get() == this) IPeopleListener::scene = nullptr;
}

}  // namespace game
