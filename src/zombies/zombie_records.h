// Small records of the zombie code. ZombieWithCharacter is one entry of a spawner's list: a
// template, its kind and its weight on the spawner's weight line, which drops with every spawn of
// it.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class ZombieCharacteristic;

struct ZombieWithCharacter {
  float priority = 1;
  float rangePriorityMin = 0, rangePriorityMax = 0;
  engine::Ref<engine::GameObject> zombie;
  std::shared_ptr<ZombieCharacteristic> characters;
  float sizeLowerPriority = 0;

  // How much each spawn lowers an entry: the whole weight spread over the zombies on stage.
  void SetLowerPriority(const std::vector<ZombieWithCharacter>& entries, int totalOnStage) {
    float sum = 0;
    for (const ZombieWithCharacter& e : entries) sum += e.priority;
    sizeLowerPriority = totalOnStage > 0 ? std::floor(sum / static_cast<float>(totalOnStage) * 100.0f) / 100.0f : 0;
  }
  void LowerPriority() { priority = std::max(0.0f, priority - sizeLowerPriority); }
};

}  // namespace game
