/*
 * Runs a level of waves released by the player's advance. On wake-up the spawners' configured
 * figures are put aside and their totals zeroed; a later wall crossing blends the figures back in
 * by the share of walls passed. Update looks for that crossing, scales the spawn period, moves the
 * mode, refreshes the counter text and tests for the win. Win and death both set ended_, which
 * stops Update, and both lead to LoadScene, through a delayed call or the title's callback.
 */
#include "run/zombies_area_wave.h"

#include <algorithm>
#include <cmath>

#include "encounters/manager_zombies.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "player/player.h"
#include "run/book_one_level.h"
#include "run/game_result.h"
#include "run/screen_title_level.h"

namespace game {

void ZombiesAreaWave::DeclareMethods(engine::MethodTable& m) { m.Add("LoadScene", &ZombiesAreaWave::LoadScene); }

// Looked up anew on each call; the figures put aside at wake-up are matched to this list by index,
// so its order must not change afterwards.
std::vector<ManagerZombies*> ZombiesAreaWave::Spawners() const { return gameObject()->GetComponents<ManagerZombies>(); }

// Wake-up runs before any spawner's start, so the spawners add nothing to the scene's count
// before the first wave: the count then grows with every wave released.
void ZombiesAreaWave::Awake() {
  for (ManagerZombies* m : Spawners()) {
    startTotal_.push_back(static_cast<float>(m->total));
    startPeriod_.push_back(m->periodAdd);
    startLimit_.push_back(static_cast<float>(m->limitOnStage));
    startSpeed_.push_back(m->scaleSpeedMove);
    m->timeStart = 0;
    m->quantity = 0;
    m->total = 0;
    m->numBreakLeg = -1;
  }
  if (startTotal_.empty()) engine::Log::Warning("ZombiesAreaWave " + objectName() + ": no spawners next to the mode");
  if (waveTime <= 0) engine::Log::Warning("ZombiesAreaWave " + objectName() + ": waveTime 0, waves spawn at full pace");
}

void ZombiesAreaWave::Start() {
  if (auto* title = engine::FindObjectOfType<ScreenTitleLevel>()) title->ShowStart();
  // Clearing first makes the mode the sole listener, so one that registered before this runs is
  // dropped.
  Player::listenersDeath.Clear();
  Player::listenersDeath.Add(this, &ZombiesAreaWave::OnDeathPlayer);
  if (const engine::Transform* p = player.Get()) {
    const engine::Vector2 local = p->InverseTransformPoint(engine::Vector2(transform()->position()));
    startLocalPosition_ = {local.x, local.y, transform()->position().z};
  }
  engine::Log::Info("ZombiesAreaWave: " + std::to_string(walls.size()) + " walls, finish at " +
                    std::to_string(static_cast<int>(finishWall)));
}

// The share k runs from 1/n at the first wall to 1 at the last. With 4 walls and a configured
// total of 21, the first crossing gives k = 0.25 and adds ceil(1 + 20 * 0.25) = 6 zombies; the
// last adds all 21. Update's bound check rules out a division by zero walls.
void ZombiesAreaWave::CrossWall() {
  ++currentWall_;
  const float k = static_cast<float>(currentWall_) / static_cast<float>(walls.size());
  currentWaveTime_ = waveTime;
  timerCounter_ = kBlinkTime;
  engine::Log::Info("currentWall:" + std::to_string(currentWall_));
  std::vector<ManagerZombies*> spawners = Spawners();
  for (size_t i = 0; i < spawners.size() && i < startTotal_.size(); ++i) {
    ManagerZombies* m = spawners[i];
    const int added = static_cast<int>(std::ceil(engine::mathf::Lerp(1, startTotal_[i], k)));
    m->quantity = 1;
    m->periodAdd = engine::mathf::Lerp(startPeriod_[i], 0, k);
    m->total += added;
    m->limitOnStage = static_cast<int>(std::ceil(engine::mathf::Lerp(1, startLimit_[i], k)));
    m->scaleSpeedMove = engine::mathf::Lerp(startSpeed_[i], m->scaleSpeedMoveMax, k);
    // The released zombies are the scene's to deal with.
    ManagerZombies::aliveSceneTotal += added;
  }
}

void ZombiesAreaWave::ShowCount() {
  totalZombies_ = 0;
  for (const ManagerZombies* m : Spawners()) totalZombies_ += m->totalAlive();
  engine::Text* t = numZombies.Get();
  // Only a changed count is set: a new text is laid out and drawn anew.
  if (std::string shown = std::to_string(totalZombies_); t && t->text != shown) t->text = std::move(shown);
}

void ZombiesAreaWave::Update() {
  if (ended_) return;
  const engine::Transform* p = player.Get();
  if (!p) return;
  const float px = p->position().x;
  if (currentWall_ < static_cast<int>(walls.size()) && px > scaleWalls * walls[static_cast<size_t>(currentWall_)])
    CrossWall();

  const float dt = engine::Time::deltaTime();
  currentWaveTime_ -= dt;
  // Falls from about 1 to 0 over the wave: with waveTime 10 and 4 seconds gone it is 0.6.
  const float pace = waveTime > 0 ? engine::mathf::Clamp01(currentWaveTime_ / waveTime) : 0.0f;
  for (ManagerZombies* m : Spawners()) m->periodScale = pace;

  const engine::Vector2 follow = p->TransformPoint(engine::Vector2(startLocalPosition_));
  const engine::Vector3 at = transform()->position();
  transform()->SetPosition({std::max(at.x, follow.x), std::max(at.y, follow.y), at.z});

  const double seconds = std::floor(engine::Time::time());
  // The equality holds in the frame of a crossing, since CrossWall sets the timer to this very
  // constant and it is reduced only below; otherwise the text is refreshed during even seconds.
  if (std::fmod(seconds, 2.0) == 0 || timerCounter_ == kBlinkTime) ShowCount();
  if (timerCounter_ > 0) {
    timerCounter_ -= dt;
    engine::Text* t = numZombies.Get();
    // Shown for good once the blink is over, also when the timer stops a little below 0.
    const bool visible = timerCounter_ <= 0 || static_cast<int>(std::floor(timerCounter_ * 4)) % 2 == 0;
    // The phases last a quarter second: 1.9 left gives floor(7.6) = 7, odd, so hidden; 1.7 gives
    // 6, so shown.
    if (t) t->set_enabled(visible);
    if (timerCounter_ <= 0) timerCounter_ = 0;
  }

  // This is the scene-wide count, while the number on screen sums this object's spawners only.
  if (currentWall_ >= static_cast<int>(walls.size()) && ManagerZombies::aliveSceneTotal == 0 && px > finishWall) {
    ended_ = true;
    engine::Log::Info("ZombiesAreaWave: won, the finish line reached after " + std::to_string(currentWall_) + " waves");
    if (auto* title = engine::FindObjectOfType<ScreenTitleLevel>())
      title->ShowCompelete([self = engine::Ref<ZombiesAreaWave>(this)] {
        if (ZombiesAreaWave* mode = self.Get()) mode->LoadScene();
      });
    else
      Invoke("LoadScene", 2);
  }
}

void ZombiesAreaWave::OnDeathPlayer() {
  // A death after the win is ignored, so the scene change is not scheduled a second time.
  if (ended_) return;
  ended_ = true;
  engine::Log::Info("ZombiesAreaWave: lost, the player died at wave " + std::to_string(currentWall_));
  Invoke("LoadScene", 4);
}

void ZombiesAreaWave::LoadScene() {
  const Player* p = Player::onStage.Get();
  GameResult::SetParametr("lastWave", currentWall_);
  BookOneLevel(p ? p->scores() : 0, sceneComplete);
}

// The listener list is static and outlives the mode, so the entry has to go with it.
void ZombiesAreaWave::OnDestroy() { Player::listenersDeath.Remove(this, &ZombiesAreaWave::OnDeathPlayer); }

}  // namespace game
