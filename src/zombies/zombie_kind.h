// ZombieKind: one zombie kind as the assets under zombies/kinds/ describe it: its characteristic
// (health, strike, tints, controller, first states) and what its template and spawner need (skin
// folder, walking speed and scale, the sound set, whether it is a person to rescue). Parsed
// defensively: a bad field logs and keeps its default, a file that is not an object gives nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zombies/zombie_characteristic.h"

namespace game {

struct ZombieKind {
  std::shared_ptr<ZombieCharacteristic> character;
  std::string skin = "skin1";
  float speed = 1.0f;       // units per second at scale 1
  float scaleSpeed = 1.0f;  // the animator's "speedMove"
  std::string sounds = "common";
  bool person = false;
  bool runner = false;  // enters in the running state
};

// Null with a warning when the text is not a kind.
std::optional<ZombieKind> ParseZombieKind(std::string_view text, std::string_view what);
// Every kind listed by zombies/kinds/kinds.json, in its order; the broken ones are left out.
std::vector<ZombieKind> LoadZombieKinds();

}  // namespace game
