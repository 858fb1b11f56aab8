/*
 * Runs one room of the corridor run, from its difficulty to its booking. Wake-up rewrites the
 * spawners' figures from the room number; after that each physics step sets their period scale and
 * a repeating check looks for the win. The win or the death, whichever comes first, sets ended_
 * and schedules LoadScene, which books the result and picks the next scene. The static leftTotal
 * carries counts between attempts: a loss fills it if saveZombiesNum is set, a cleared room
 * empties it, and the next wake-up reads it.
 */
#include "run/zombies_in_room.h"

#include <algorithm>
#include <cmath>

#include "encounters/manager_zombies.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "player/player.h"
#include "run/settings_start_game.h"
#include "save/save_text.h"

namespace game {

void ZombiesInRoom::DeclareMethods(engine::MethodTable& m) {
  m.Add("CheckAlive", &ZombiesInRoom::CheckAlive);
  m.Add("LoadScene", &ZombiesInRoom::LoadScene);
}

std::vector<ManagerZombies*> ZombiesInRoom::Spawners() const { return gameObject()->GetComponents<ManagerZombies>(); }

void ZombiesInRoom::Awake() { ApplyDifficulty(); }

// Meant to run once: it changes zombiesMax and the spawners in place, so a second call would build
// on the already hardened figures.
void ZombiesInRoom::ApplyDifficulty() {
  if (SettingsStartGame::gameMode != SettingsStartGame::NONE) room = SettingsStartGame::currentCorridor;
  std::vector<ManagerZombies*> spawners = Spawners();
  if (spawners.empty()) {
    engine::Log::Warning("ZombiesInRoom " + objectName() + ": no spawners next to the mode");
    return;
  }
  // Past roomMax each further room adds one: room 20 with roomMax 15 turns a zombiesMax of 50 into
  // 55.
  zombiesMax += std::max(0, room - roomMax);
  const int extra = std::clamp(room - roomMax, 0, 30);
  engine::Log::Info("ZombiesInRoom.limitOnStage:" + std::to_string(extra));
  // Dealt out in turn: 5 extra over 3 spawners raise their limits by 2, 2 and 1.
  for (int i = 0; i < extra; ++i) ++spawners[static_cast<size_t>(i) % spawners.size()]->limitOnStage;
  int sum = 0;
  for (const ManagerZombies* m : spawners) sum += m->total;
  if (sum <= 0)
    engine::Log::Warning("ZombiesInRoom " + objectName() + ": the spawners hold no zombies, none are added");
  // A room planned for no difficulty span, or one without zombies, gets no extra ones.
  const float b =
      roomMax > 0 ? std::floor(static_cast<float>(room) / static_cast<float>(roomMax) * 1000.0f) / 1000.0f : 0.0f;
  const bool keepLeft = saveZombiesNum && leftTotal.size() == spawners.size();
  for (size_t j = 0; j < spawners.size(); ++j) {
    ManagerZombies* m = spawners[j];
    m->periodAdd = std::floor(engine::mathf::Lerp(m->periodAdd, 0, b) * 100.0f) / 100.0f;
    m->timeStart = std::floor(engine::mathf::Lerp(m->timeStart, 2, b) * 100.0f) / 100.0f;
    m->scaleSpeedMove =
        std::nearbyint(engine::mathf::Lerp(m->scaleSpeedMove, m->scaleSpeedMoveMax, b) * 100.0f) / 100.0f;
    // With b = 0.333 and zombiesMax 50, a spawner holding 10 of 40 gains nearbyint(0.333 * 12.5) =
    // 4. Past roomMax b exceeds 1 and the gain grows with it.
    if (sum > 0)
      m->total += static_cast<int>(std::nearbyint(
          b * (static_cast<float>(m->total) / static_cast<float>(sum) * static_cast<float>(zombiesMax))));
    // A retry starts between the leftovers and the full total: 3 left, 14 planned and b = 0.333
    // give ceil(3 + 11 * 0.2664) = 6.
    if (keepLeft)
      m->total = static_cast<int>(
          std::ceil(engine::mathf::Lerp(static_cast<float>(leftTotal[j]), static_cast<float>(m->total), b * 0.8f)));
  }
}

void ZombiesInRoom::Start() {
  startX_ = transform()->position().x;
  if (wallRoom == 0) engine::Log::Warning("ZombiesInRoom " + objectName() + ": wallRoom 0, no pressure from advance");
  if (timeCrowd == 0) engine::Log::Warning("ZombiesInRoom " + objectName() + ": timeCrowd 0, no pressure from time");
  InvokeRepeating("CheckAlive", 10, 5);
  engine::Log::Info("ZombiesInRoom: room " + std::to_string(room + 1) + ", " +
                    std::to_string(ManagerZombies::aliveSceneTotal) + " zombies");
  Player::listenersDeath.Clear();
  Player::listenersDeath.Add(this, &ZombiesInRoom::OnDeathPlayer);
}

void ZombiesInRoom::FixedUpdate() {
  timerCrowd_ += engine::Time::fixedDeltaTime();
  if (timeCrowd > 0) timerCrowd_ = std::min(timerCrowd_, timeCrowd);
  const float x = transform()->position().x;
  for (ManagerZombies* m : Spawners()) {
    if (wallRoom != 0) m->periodScale = engine::mathf::Clamp01(1 - (x - startX_) / wallRoom);
    // The stronger pressure counts: an advance of 4 out of 10 gives 0.6, 60 of 120 seconds give
    // 0.5, so 0.5 is used.
    if (timeCrowd > 0) m->periodScale = std::min(m->periodScale, (timeCrowd - timerCrowd_) / timeCrowd);
  }
}

void ZombiesInRoom::CheckAlive() {
  if (engine::Text* t = numZombies.Get()) t->text = std::to_string(ManagerZombies::aliveSceneTotal);
  if (ManagerZombies::aliveSceneTotal > 0 || ended_) return;
  CancelInvoke("CheckAlive");
  // The leftovers belong to this room; if kept, they could be blended into the next one's totals.
  set_currentNum("");
  engine::Log::Info("ZombiesInRoom: room cleared");
  ended_ = true;
  // A moment to see the cleared room before the next scene.
  Invoke("LoadScene", 2);
}

void ZombiesInRoom::OnDeathPlayer() {
  if (ended_) return;
  ended_ = true;
  CancelInvoke("CheckAlive");
  engine::Log::Info("ZombiesInRoom: the player died");
  Invoke("LoadScene", 4);
}

void ZombiesInRoom::LoadScene() {
  const Player* player = Player::onStage.Get();
  const int money = player ? static_cast<int>(std::ceil(player->moneyHits)) : 0;
  // Decided by the player's state now, not by how the end was scheduled: a player who is dead at
  // this point takes the loss branch even after a cleared room.
  if (!player || player->isDead) {
    if (saveZombiesNum) {
      leftTotal.clear();
      for (const ManagerZombies* m : Spawners()) leftTotal.push_back(m->totalAlive());
    }
    SettingsStartGame::ResultGame(ManagerZombies::kills, 0, money);
    SettingsStartGame::GameOver(true, true);
  } else {
    SettingsStartGame::NextCorridor();
    SettingsStartGame::ResultGame(ManagerZombies::kills, player->scores(), money);
  }
  engine::SceneManager::LoadScene(SettingsStartGame::numLives <= 0 ? sceneGameOver : sceneReplay);
}

void ZombiesInRoom::OnDestroy() { Player::listenersDeath.Remove(this, &ZombiesInRoom::OnDeathPlayer); }

void ZombiesInRoom::OnApplicationFocus(bool focus) { SettingsStartGame::ApplicationFocus(focus); }

void ZombiesInRoom::OnApplicationPause(bool paused) { SettingsStartGame::ApplicationFocus(!paused); }

}  // namespace game
