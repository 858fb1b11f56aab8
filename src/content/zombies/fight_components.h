// The components of the Fight scene: the spawner that sends zombies of every kind in from both
// sides at a steady rate (and hears of their deaths), the log of what happened, and the autoplay
// bot that fights back through the keys and the mouse.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "zombies/zombie_kind.h"
#include "zombies/zombie_listener.h"

namespace game::content {

// The five sound sets of a kind, loaded once (a missing clip only warns).
struct ZombieSounds {
  std::vector<std::shared_ptr<engine::AudioClip>> rage, pain, strike, eat, death;
  static ZombieSounds Load(const std::string& set);
};

class FightSpawner : public engine::Component, public IZombieListener {
  ENGINE_COMPONENT(FightSpawner)
 public:
  struct Entry {
    ZombieKind kind;
    engine::Ref<engine::GameObject> fromLeft, fromRight;  // templates facing in
    ZombieSounds sounds;
  };
  std::vector<Entry> entries;
  float interval = 3.0f;  // seconds between two zombies
  int maxAlive = 7;
  float leftX = -8.5f, rightX = 8.5f;
  std::shared_ptr<const engine::Controller> controllerBreakLegs;

  int spawned = 0, killed = 0, alive = 0;

  void Update() override;
  void OnZombieDeath(ZombieInHome* zombie) override;
  void OnZombieDestroy(ZombieInHome* zombie) override;
  void OnSwitchStandBreakLeg(ZombieInHome* zombie) override;
  // The next zombie of the round (kinds in turn, sides in turn).
  ZombieInHome* Spawn();

 private:
  float timer_ = 0.5f;
};

// Logs the fight in plain lines: deaths, frozen corpses, the player's fall, and a summary.
class FightLog : public engine::Component {
  ENGINE_COMPONENT(FightLog)
 public:
  engine::Ref<FightSpawner> spawner;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  int frozen_ = 0, frame_ = 0;
  bool fell_ = false;
  float timeFell_ = 0;
};

// The autoplay bot: aims at the nearest living zombie and fires, reloads when the magazine runs
// dry, kicks what comes close and walks back to the middle, only through keys and the mouse.
class FightBot : public engine::Component {
  ENGINE_COMPONENT(FightBot)
 public:
  engine::Ref<engine::Transform> player;
  bool keepMiddle = true;    // walks back to the middle when pushed aside; off where another bot walks
  bool sparePeople = false;  // holds fire while a person to be rescued is in the line of fire
  void Update() override;

 private:
  void Key(int key, bool down);
  int frame_ = 0, kicks_ = 0, lastKick_ = -100, lastReload_ = -100;
  bool mouseDown_ = false, holding_ = false;
  int walkKey_ = 0;
};

}  // namespace game::content
