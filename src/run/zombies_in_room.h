// ZombiesInRoom: the room-clearing encounter of the corridor run. It sits next to the room's
// spawners: at wake-up it makes them harder with the run's corridor number, while the scene runs
// it shortens their spawn period as the player advances and as time passes, and it ends the
// scene — won when every zombie is dealt with, lost when the player dies (it is the player's
// single death listener). The result is booked into the run and the next scene loaded. How many
// zombies each spawner had left when the player last died is kept process-wide (and in the
// run's save as the text "3,0,12") so that the retry continues from there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"

namespace engine {
class Text;
}

namespace game {

class ManagerZombies;

class ZombiesInRoom : public engine::Component {
  ENGINE_COMPONENT(ZombiesInRoom)
 public:
  static constexpr char separator = ',';
  static inline std::vector<int> leftTotal;

  // The entries joined with ",".
  static std::string currentNum();
  // "" empties the list; otherwise one entry per piece, parsed in order until the first empty
  // piece (that one and the rest stay 0). A piece that is not a number reads 0.
  static void set_currentNum(std::string_view text);

  static void ResetStatics() { leftTotal.clear(); }
  ENGINE_STATIC_RESET(ResetStatics);

  int room = 0;
  int roomMax = 15;
  int zombiesMax = 50;
  float wallRoom = 10;    // advance (world x) over which the spawn period falls to 0
  float timeCrowd = 120;  // seconds over which the spawn period falls to 0
  std::string sceneReplay, sceneGameOver;
  engine::Ref<engine::Text> numZombies;
  bool saveZombiesNum = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool paused) override;

  // The corridor's difficulty applied to the spawners (run at wake-up).
  void ApplyDifficulty();
  void CheckAlive();
  void OnDeathPlayer();
  void LoadScene();

  static void DeclareMethods(engine::MethodTable& m);

 private:
  std::vector<ManagerZombies*> Spawners() const;

  float startX_ = 0;
  float timerCrowd_ = 0;
  bool ended_ = false;
};

}  // namespace game
