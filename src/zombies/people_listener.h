// IPeopleListener: the rescue scene a rescued person reports to. A person that walked past the
// player is saved; one that died ends the scene. The scene's rescue mode installs itself as
// `scene` when it starts; without one, people just walk and die.
#pragma once

#include "platform/core/ref.h"
#include "platform/core/statics.h"

namespace game {

class ZombieInHome;

class IPeopleListener {
 public:
  virtual ~IPeopleListener() = default;
  virtual void OnSavedPerson() = 0;
  virtual void OnDeathPeople(ZombieInHome* person) = 0;

  // The rescue mode of the running scene (reads null once it is gone).
  static inline engine::Ref<IPeopleListener> scene;
  static void ResetStatics() { scene = nullptr; }
  ENGINE_STATIC_RESET(ResetStatics);
};

}  // namespace game
