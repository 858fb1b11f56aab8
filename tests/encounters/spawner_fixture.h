// A fresh engine with zombie templates that need no art: a bare ZombieInHome under a template
// object, enough for the spawner to copy, count and hear about.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "encounters/manager_zombies.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "zombies/zombie_characteristic.h"
#include "zombies/zombie_in_home.h"

namespace encounterstest {

class SpawnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::ManagerZombies::ResetStatics();
    game::ZombieInHome::ResetStatics();
  }
  void TearDown() override { game::ZombieInHome::ResetStatics(); }

  game::ZombieWithCharacter Kind(const std::string& name, float priority) {
    engine::GameObject* t = engine::GameObject::CreateTemplate(name);
    t->AddComponent<game::ZombieInHome>();
    game::ZombieWithCharacter k;
    k.priority = priority;
    k.zombie = t;
    k.characters = std::make_shared<game::ZombieCharacteristic>();
    k.characters->name = name;
    return k;
  }
  // A spawner on `holder` (a new object when null) with one point and one kind.
  game::ManagerZombies* Spawner(engine::GameObject* holder, int total, int limit, float period = 2) {
    if (!holder) holder = engine::GameObject::Create("Spawners");
    auto* m = holder->AddComponent<game::ManagerZombies>();
    m->total = total;
    m->limitOnStage = limit;
    m->periodAdd = period;
    m->positions = {{0, 0}};
    m->zombies.push_back(Kind("common", 1));
    return m;
  }
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) eng.Frame(dt);
  }
  // The living spawned zombies, by kind name.
  int Count(const std::string& name = {}) {
    int n = 0;
    for (game::ZombieInHome* z : engine::FindObjectsOfType<game::ZombieInHome>())
      if (!z->isDead && (name.empty() || z->character->name == name)) ++n;
    return n;
  }
  engine::Engine eng;
};

}  // namespace encounterstest
