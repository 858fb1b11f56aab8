// A fresh engine with zombies built from the real template (content/zombies), a prey that records
// what the zombies do to it, a listener that records the zombie's reports, a recording gore
// stand-in and a log sink.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/zombies/zombie_prefab.h"
#include "damage/damage_gore.h"
#include "platform/anim/controller_cache.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "zombies/zombie_characteristic.h"
#include "zombies/zombie_in_home.h"
#include "zombies/zombie_listener.h"
#include "zombies/zombie_prey.h"

namespace zombietest {

// Stands in for the player. Tests set strikesToDie to choose which strike fells him; the default
// of 1000 keeps him alive through ordinary tests.
class RecordingPrey : public game::ZombiePrey {
  ENGINE_COMPONENT(RecordingPrey)
 public:
  bool alive = true;
  int strikes = 0, eaten = 0, strikesToDie = 1000;
  std::vector<float> scoreScales;
  // Registers itself as the prey when it starts, so tests run a frame before they count on it. The
  // fixture clears the pointer at the end.
  void Start() override { onStage = this; }
  bool IsAlive() const override { return alive; }
  void StrikeZombie() override {
    // The count goes up before the comparison: with strikesToDie at 2 the first strike gives 1 and
    // spares him, the second gives 2 and kills.
    if (++strikes >= strikesToDie) alive = false;
  }
  void ZombieBeginEath() override { ++eaten; }
  float AddScoresHits(const engine::GameObject*, float, float maxScores, float scale) override {
    scoreScales.push_back(scale);
    // Takes 10 off the budget per call and stops at 0, so a test can read from maxScores how many
    // hits were scored.
    return std::max(0.0f, maxScores - 10);
  }
};

class RecordingListener : public engine::Component, public game::IZombieListener {
  ENGINE_COMPONENT(RecordingListener)
 public:
  // Reports of every zombie that has this listener land in one list in the order they came, so a
  // count covers all zombies of the test.
  std::vector<std::string> heard;
  void OnZombieDeath(game::ZombieInHome*) override { heard.push_back("death"); }
  void OnZombieDestroy(game::ZombieInHome*) override { heard.push_back("destroy"); }
  void OnSwitchStandBreakLeg(game::ZombieInHome*) override { heard.push_back("breakLeg"); }
};

// Notes each call as a verb and the object's name instead of changing sprites. A test that wants
// it installs it through DamageGore::Set.
class RecordingGore : public game::IDamageGore {
 public:
  std::vector<std::string> calls;
  void PunchHole(engine::SpriteRenderer& sprite, engine::Vector2) override {
    calls.push_back("hole " + sprite.gameObject()->name());
  }
  void CutLoose(engine::SpriteRenderer& sprite, engine::Vector2) override {
    calls.push_back("cut " + sprite.gameObject()->name());
  }
};

class ZombieTest : public ::testing::Test {
 protected:
  ZombieTest() {
    // Ragdolls, the last sound and the like are static and outlive a test, so they are reset at
    // both ends.
    game::ZombieInHome::ResetStatics();
    game::ZombieCharacteristic::randomSkin = 0;
    sink_ = engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) {
      // Keeps warnings and errors but drops Info, which is what Warned searches.
      if (level != engine::LogLevel::Info) warnings.push_back(text);
    });
    character = std::make_shared<game::ZombieCharacteristic>();
    character->name = "test";
    character->animatorController = engine::ControllerCache::Load("zombies/zombie.json");
    character->damageSkin = false;
    prey = engine::GameObject::Create("Player")->AddComponent<RecordingPrey>();
    listener = engine::GameObject::Create("Spawner")->AddComponent<RecordingListener>();
  }
  ~ZombieTest() override {
    // The sink writes into warnings through this. It must go before the members are destroyed,
    // because warnings dies before eng and a message logged during the engine's teardown would
    // write into a dead vector.
    engine::Log::RemoveSink(sink_);
    game::DamageGore::Set(nullptr);
    game::ZombieInHome::ResetStatics();
    game::ZombiePrey::onStage = nullptr;
  }

  // A started zombie at x, walking at `speed`, from a fresh template.
  game::ZombieInHome* Spawn(float x, float speed = -1, bool faceLeft = true) {
    // The template is built once per facing and reused within the test; faceLeft indexes the
    // array, false as 0 and true as 1.
    if (!templates_[faceLeft]) {
      game::content::ZombieTemplateSettings s;
      s.faceLeft = faceLeft;
      templates_[faceLeft] = game::content::BuildZombieTemplate(s);
    }
    engine::GameObject* go = engine::Instantiate(templates_[faceLeft]);
    auto* z = go->GetComponent<game::ZombieInHome>();
    go->transform()->SetPosition({x, 0, 0});
    // These fields are set after Instantiate and before the first frame, so the zombie starts with
    // them. Call Step once before checking anything that its start sets up.
    z->character = character;
    z->speedMove = speed;
    z->scaleSpeedMove = 1;
    z->eventListener = listener;
    z->timeHideDead = 0;
    return z;
  }
  // The default is a sixtieth of a second, so 60 steps make one second.
  void Step(int n = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) eng.Frame(dt);
  }
  bool Warned(const std::string& part) const {
    for (const auto& w : warnings)
      if (w.find(part) != std::string::npos) return true;
    return false;
  }

  // Declared first so that it exists before the constructor creates objects in it, and is
  // destroyed after the other members.
  engine::Engine eng;
  std::shared_ptr<game::ZombieCharacteristic> character;
  RecordingPrey* prey;
  RecordingListener* listener;
  std::vector<std::string> warnings;

 private:
  int sink_ = 0;
  engine::GameObject* templates_[2] = {nullptr, nullptr};
};

}  // namespace zombietest
