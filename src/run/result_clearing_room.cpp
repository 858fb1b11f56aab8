/*
 * Runs a room from choosing its spawner group to booking its result. Awake picks the group and
 * listens for the player's death, Start closes the exit, and Update opens or closes it by the
 * shared count of living zombies. The room ends in one of two ways: death leads through a delayed
 * LoadSceneGameOver, while leaving a cleared room is booked in OnDestroy. The playerIsDead_ flag
 * keeps the two apart, so a room is not booked twice. A separate component moves the run on to the
 * next corridor.
 */
#include "run/result_clearing_room.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "encounters/door_locks.h"
#include "encounters/manager_zombies.h"
#include "encounters/sprite_room_info.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "player/player.h"
#include "player/player_move.h"
#include "run/settings_start_game.h"
#include "save/player_prefs_file.h"

namespace game {

namespace {
// Fractions are rounded up, so 12.2 pays 13. Without a player the result is 0, which is why Update
// keeps the last amount seen.
int Money() {
  const Player* p = Player::onStage.Get();
  return p ? static_cast<int>(std::ceil(p->moneyHits)) : 0;
}
PlayerMove* Mover() {
  Player* p = Player::onStage.Get();
  return p ? p->mover.Get() : nullptr;
}
}  // namespace

void ResultClearingRoom::DeclareMethods(engine::MethodTable& m) {
  m.Add("LoadSceneGameOver", &ResultClearingRoom::LoadSceneGameOver);
}

void ResultClearingRoom::Awake() {
  // The room's alternative groups: the objects holding spawners under the first spawner's parent.
  std::vector<engine::GameObject*> groups;
  if (ManagerZombies* first = engine::FindObjectOfType<ManagerZombies>()) {
    engine::Transform* parent = first->transform()->parent();
    std::vector<ManagerZombies*> all =
        parent ? parent->gameObject()->GetComponentsInChildren<ManagerZombies>() : std::vector<ManagerZombies*>{first};
    // Several spawners on one object form one group. The position in this list is the index that
    // is saved between visits.
    for (ManagerZombies* m : all)
      if (std::find(groups.begin(), groups.end(), m->gameObject()) == groups.end()) groups.push_back(m->gameObject());
  }
  if (groups.empty()) {
    engine::Log::Warning("ResultClearingRoom " + objectName() + ": the room has no spawner; it is clear");
    ManagerZombies::aliveSceneTotal = 0;  // no spawner wakes to reset the last scene's count
  } else {
    const int n = static_cast<int>(groups.size());
    const int id = PlayerPrefsFile::HasKey(kSelectedKey) ? PlayerPrefsFile::GetInt(kSelectedKey, 0)
                                                         : engine::Random::RangeInt(0, n);
    // With 3 groups, a saved 3 gives 0 and a saved -1 gives (-1 + 3) % 3 = 2.
    idCurrent_ = ((id % n) + n) % n;  // a negative saved index wraps too
    for (int i = 0; i < n; ++i)
      if (i != idCurrent_) engine::Destroy(groups[static_cast<size_t>(i)]);
    testManager = groups[static_cast<size_t>(idCurrent_)]->name();
    engine::Log::Info("ResultClearingRoom: group " + testManager + " fights");
  }
  // The listener list is static and outlives the scene. Clearing it also drops whatever registered
  // before this Awake, so other listeners must register later.
  Player::listenersDeath.Clear();
  Player::listenersDeath.Add(this, &ResultClearingRoom::OnDeathPlayer);
}

void ResultClearingRoom::Start() {
  area_ = GetComponent<InteractionArea>();
  InteractionArea* a = area_.Get();
  if (!a) return;
  // Closed until the first frame finds the room clear (at once for a room without zombies).
  startRadius_ = a->radius;
  // The full radius has to be saved before this, as Update grows the exit back towards it.
  a->radius = 0;
  a->set_enabled(false);
  SetActiveAreas(false);
  if (PlayerMove* m = Mover()) m->modeMove = MoveModePlayer::AIM;
}

void ResultClearingRoom::SetActiveAreas(bool value) {
  for (const auto& ref : roomAreas)
    if (engine::GameObject* go = ref.Get()) go->SetActive(value);
}

void ResultClearingRoom::Update() {
  // The room's pay as last seen: the player may leave before this component when the scene unloads.
  if (Player::onStage.Get()) money_ = Money();
  InteractionArea* a = area_.Get();
  // Without an interaction area the room is never marked cleared, so OnDestroy books nothing.
  // After a death the exit stays as it was.
  if (!a || playerIsDead_) return;
  const float now = static_cast<float>(engine::Time::time());
  if (ManagerZombies::aliveSceneTotal > 0) {
    if (open_) {
      open_ = false;
      a->radius = 0;
      a->set_enabled(false);
      SetActiveAreas(false);
      if (PlayerMove* m = Mover()) m->modeMove = MoveModePlayer::AIM;
    }
    // Renewed each frame while zombies live, so the last one sets the start of the growth. If that
    // is at 10.7, the mark is 12; with a pause of 4 the radius is half at 14 and full at 16.
    markTime_ = std::floor(now) + 2;
    return;
  }
  if (!open_) {
    open_ = true;
    // Unlike open_, this stays set when zombies appear again; OnDestroy decides by it.
    cleared_ = true;
    a->set_enabled(true);
    SetActiveAreas(true);
    if (PlayerMove* m = Mover()) m->modeMove = MoveModePlayer::FREE;
    engine::Log::Info("ResultClearingRoom: the room is clear");
  }
  // A pause of zero or less skips the division and opens the full radius at once.
  if (a->radius < startRadius_ && pause > 0)
    a->radius = startRadius_ * std::clamp((now - markTime_) / pause, 0.0f, 1.0f);
  else if (a->radius < startRadius_)
    a->radius = startRadius_;
}

void ResultClearingRoom::OnDeathPlayer() {
  if (playerIsDead_) return;
  playerIsDead_ = true;
  engine::Log::Info("ResultClearingRoom: the player died in the room");
  // The name must match the one added in DeclareMethods.
  Invoke("LoadSceneGameOver", 4);
}

void ResultClearingRoom::LoadSceneGameOver() {
  // With the key gone, the next room picks its group at random again.
  PlayerPrefsFile::DeleteKey(kSelectedKey);
  DoorLocks::ResetListBlocked();
  SettingsStartGame::ResultGame(ManagerZombies::kills, 0, Money());
  SettingsStartGame::GameOver(true, true);
  // The lives are read after GameOver, so the one just lost already counts.
  engine::SceneManager::LoadScene(SettingsStartGame::numLives <= 0 ? sceneGameOver : sceneStart);
}

void ResultClearingRoom::OnDestroy() {
  Player::listenersDeath.Remove(this, &ResultClearingRoom::OnDeathPlayer);
  SpriteRoomInfo::ResetCurrentScene();
  if (!cleared_ || playerIsDead_) return;
  // Saved without wrapping, because the next room may have a different number of groups; its Awake
  // wraps the index by its own count.
  PlayerPrefsFile::SetInt(kSelectedKey, idCurrent_ + 1);
  SettingsStartGame::ResultGame(ManagerZombies::kills, 1, Player::onStage.Get() ? Money() : money_);
}

void ResultClearingRoom::OnApplicationFocus(bool focus) { SettingsStartGame::ApplicationFocus(focus); }

// Being paused is the opposite of having focus, hence the negation.
void ResultClearingRoom::OnApplicationPause(bool paused) { SettingsStartGame::ApplicationFocus(!paused); }

void ResultNextCorridor::OnActivationArea() {
  // Together with the disabling at the end, this lets one passage raise the corridor number only
  // once.
  if (!enabled()) return;
  DoorLocks::ResetListBlocked();
  const int corridor = SettingsStartGame::NextCorridor();
  SpriteRoomInfo::Reset();
  engine::Log::Info("ResultNextCorridor: on to corridor " + std::to_string(corridor + 1));
  set_enabled(false);
}

}  // namespace game
