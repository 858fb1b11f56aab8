// IZombieListener: the observer a zombie reports to (its spawner): its death, its destruction and
// its switch to standing on broken legs. A zombie holds at most one.
#pragma once

namespace game {

class ZombieInHome;

class IZombieListener {
 public:
  virtual ~IZombieListener() = default;
  virtual void OnZombieDeath(ZombieInHome* zombie) = 0;
  virtual void OnZombieDestroy(ZombieInHome* zombie) = 0;
  virtual void OnSwitchStandBreakLeg(ZombieInHome* zombie) = 0;
};

}  // namespace game
