/*
 * Each spawner keeps a budget: total is what it has yet to spawn, numAttack what it has on stage,
 * limitOnStage the cap on numAttack. Update calls Step, whose timer releases a wave through
 * CreateEntity. Deaths and removals come back through the listener methods to RemoveAliveZombie,
 * which frees the place. The static aliveSceneTotal is zeroed in Awake and added to in Start, so
 * the spawners' Awakes have to run before the first Start.
 */
#include "encounters/manager_zombies.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "zombies/zombie_characteristic.h"
#include "zombies/zombie_in_home.h"

namespace game {

// Rounding down to hundredths: weights 3 and 1 with 30 zombies give 4 / 30 = 0.133, so a step of
// 0.13. A sum below a hundredth of the total gives 0, and the weights then stay as they are.
void ZombieWithCharacter::SetLowerPriority(std::vector<ZombieWithCharacter>& entries, int totalOnStage) {
  float sum = 0;
  for (const ZombieWithCharacter& e : entries) sum += e.priority;
  const float step = totalOnStage > 0 ? std::floor(sum / static_cast<float>(totalOnStage) * 100.0f) / 100.0f : 0.0f;
  for (ZombieWithCharacter& e : entries) e.sizeLowerPriority = step;
}

void ZombieWithCharacter::LowerPriority() { priority = std::max(0.0f, priority - sizeLowerPriority); }

void ManagerZombies::Awake() {
  aliveSceneTotal = 0;
  if (total <= 0 && !zombies.empty())
    engine::Log::Info("ManagerZombies " + objectName() + ": total 0, the kinds keep their weights");
  ZombieWithCharacter::SetLowerPriority(zombies, total);
}

void ManagerZombies::Start() {
  kills = 0;
  if (!zombies.empty() && positions.empty() && total > 0) {
    engine::Log::Warning("ManagerZombies " + objectName() + ": no spawn points, its " + std::to_string(total) +
                         " zombies are left out");
    total = 0;
  }
  if (zombies.empty() && total > 0) {
    engine::Log::Warning("ManagerZombies " + objectName() + ": no zombie kinds, its " + std::to_string(total) +
                         " zombies are left out");
    total = 0;
  }
  total = std::max(0, total);
  aliveSceneTotal += total;
  managers_.clear();
  for (ManagerZombies* m : gameObject()->GetComponents<ManagerZombies>()) managers_.emplace_back(m);
  // With periodAdd already on the timer, the first wave waits only for timeStart when periodScale
  // is 1.
  timerAdd_ = periodAdd;
  numAttack = 0;
  limitOnStage = std::min(limitOnStage, total);
  if (randomPosition && !positions.empty())
    currentPosition_ = engine::Random::RangeInt(0, static_cast<int>(positions.size()));
  if (timeStart == 0 && periodAdd == 0) Step();
}

void ManagerZombies::Update() { Step(); }

void ManagerZombies::Step() {
  if (numAttack >= limitOnStage || quantity == 0 || total == 0) return;
  // Unscaled time runs on while the game is frozen, so a time scale of 0 has to be checked here.
  if (engine::Time::timeScale() == 0) return;
  timerAdd_ += engine::Time::unscaledDeltaTime();
  if (timerAdd_ >= (timeStart + periodAdd) * periodScale) {
    timeStart = 0;
    timerAdd_ = 0;
    CreateEntity(quantity);
  }
}

// Lays the weights end to end and takes the kind whose range holds a random point: weights 3 and 1
// give (0, 3] and (3, 4], so 3.6 draws the second. Needs at least one kind, which CreateEntity
// checks first.
int ManagerZombies::DrawKind() {
  float s = 0;
  for (ZombieWithCharacter& e : zombies) {
    e.rangePriorityMin = s;
    e.rangePriorityMax = s + e.priority;
    s += e.priority;
  }
  const float v = engine::Random::Value() * s;
  // The last kind stands in when no range matches: a point of exactly 0, or weights all worn down
  // to 0.
  int chosen = static_cast<int>(zombies.size()) - 1;
  for (size_t i = 0; i < zombies.size(); ++i)
    if (zombies[i].rangePriorityMin < v && v <= zombies[i].rangePriorityMax) {
      chosen = static_cast<int>(i);
      break;
    }
  if (!randomEntity) zombies[static_cast<size_t>(chosen)].LowerPriority();
  return chosen;
}

void ManagerZombies::CreateEntity(int numZombie) {
  if (zombies.empty() && total != 0) return;
  if (total > 0 && !positions.empty()) {
    const int n = std::min(numZombie, limitOnStage - numAttack);
    for (int made = 0; total > 0 && made < n; ++made) {
      const ZombieWithCharacter& kind = zombies[static_cast<size_t>(DrawKind())];
      const engine::Vector2 at = transform()->TransformPoint(positions[static_cast<size_t>(currentPosition_)]);
      currentPosition_ = (currentPosition_ + 1) % static_cast<int>(positions.size());
      // Counted before the copy is made, so RemoveAliveZombie can write off a broken kind like a
      // dead zombie.
      --total;
      ++numAttack;
      const engine::GameObject* original = kind.zombie.Get();
      engine::GameObject* go = original ? engine::Instantiate(original, {at.x, at.y, 0}, 0) : nullptr;
      ZombieInHome* z = go ? go->GetComponent<ZombieInHome>() : nullptr;
      if (!z) {
        // A broken kind still counts as dealt with, or the scene could never end.
        engine::Log::Warning("ManagerZombies " + objectName() + ": a kind without a zombie template");
        if (go) engine::Destroy(go);
        RemoveAliveZombie(nullptr);
        continue;
      }
      z->eventListener = this;
      z->SetScaleSpeed(engine::Random::RangeFloat(scaleSpeedMove, std::max(scaleSpeedMove, scaleSpeedMoveMax)));
      if (kind.characters) z->character = kind.characters;
      engine::Log::Info("ManagerZombies " + objectName() + ": " + (z->character ? z->character->name : go->name()) +
                        " spawned, " + std::to_string(total) + " to come");
    }
  }
  if (total > 0) return;
  HandOver();
}

void ManagerZombies::HandOver() {
  if (managers_.size() < 2 || limitOnStage == 0) return;
  // managers_ includes this spawner, hence the - 1: a limit of 7 among three spawners gives the
  // other two 3 each.
  const int share = limitOnStage / static_cast<int>(managers_.size() - 1);
  limitOnStage = 0;
  if (share <= 0) return;
  for (const auto& ref : managers_)
    if (ManagerZombies* m = ref.Get(); m && m != this && m->total > 0) m->limitOnStage += share;
}

void ManagerZombies::RemoveAliveZombie(ZombieInHome* zombie) {
  aliveSceneTotal = std::max(0, aliveSceneTotal - 1);
  numAttack = std::max(0, numAttack - 1);
  // An emptied stage holds the timer to 40% of the period: with a period of 2 and a scale of 1, at
  // least 1.2 s pass before the next wave.
  if (numAttack == 0) timerAdd_ = std::min(timerAdd_, 0.4f * periodAdd);
  if (!zombie) return;
  const int id = zombie->gameObject()->GetInstanceID();
  for (int& entry : zombieBreakLeg_)
    if (entry == id) {
      --limitOnStage;
      // Cleared so that a second removal cannot take the extra place back twice.
      entry = 0;
      break;
    }
}

void ManagerZombies::AddTimePeriod(float time) {
  if (periodAdd > 2) periodAdd = std::floor((periodAdd + time) * 1000.0f) / 1000.0f;
}

void ManagerZombies::OnZombieDeath(ZombieInHome* zombie) {
  ++kills;
  RemoveAliveZombie(zombie);
}

void ManagerZombies::OnZombieDestroy(ZombieInHome* zombie) {
  // A dead zombie was already counted out by OnZombieDeath.
  if (zombie && !zombie->isDead) RemoveAliveZombie(zombie);
}

void ManagerZombies::OnSwitchStandBreakLeg(ZombieInHome* zombie) {
  // The remainder keeps its sign, so from −5 the first four calls give −4 to −1 and earn nothing;
  // the fifth gets slot 0.
  numBreakLeg = (numBreakLeg + 1) % kBreakLegSlots;
  if (numBreakLeg < 0 || !zombie) return;
  zombieBreakLeg_[static_cast<size_t>(numBreakLeg)] = zombie->gameObject()->GetInstanceID();
  ++limitOnStage;
}

}  // namespace game
