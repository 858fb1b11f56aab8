// The training mode's two scenes: the settings screen ("TrainingSettings": how many zombies at
// once, how fast they come, whether the player can die, pictured by a row of zombie icons), whose
// start button opens the fight ("Training"): a snowy yard behind the house with straw dummies, a
// dead zombie in the snow and an endless stream of zombies under those settings, every weapon in
// the weapon menu (the game waits while it is open) and the pause menu's way out.
//
// With --autoplay the settings screen's bot sets the sliders and presses start, and the fight's
// bot fights (through the Fight scene's bot), looks into the weapon menu once, walks up to the
// dummy and kicks it over and, after a few kills, leaves through the pause menu, all by pointer
// and keys. Their lines start "Training bot:".
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/input.h"

namespace engine {
class Button;
class Slider;
class Toggle;
}  // namespace engine

namespace game::content {

class FightBot;

inline constexpr const char* kTrainingSettingsScene = "TrainingSettings";
inline constexpr const char* kTrainingScene = "Training";

// Sets the limit and the period by pressing along their sliders, switches god mode off, starts.
class TrainingSettingsBot : public engine::Component {
  ENGINE_COMPONENT(TrainingSettingsBot)
 public:
  engine::Ref<engine::Slider> limit, period;
  engine::Ref<engine::Toggle> godMode;
  engine::Ref<engine::Button> start;
  void Start() override;

 private:
  engine::Routine Play();
};

// Fights through `fight`; opens and closes the weapon menu once; kicks the dummy over; leaves
// after `killsToLeave`.
class TrainingFightBot : public engine::Component {
  ENGINE_COMPONENT(TrainingFightBot)
 public:
  engine::Ref<FightBot> fight;
  engine::Ref<engine::Button> weapons, closeWeapons, pause, exit;
  int killsToLeave = 2;
  void Start() override;

 private:
  engine::Routine Play();
  engine::Routine KickDummy();
  void Key(engine::KeyCode key, bool down);
};

void RegisterTrainingScenes();

}  // namespace game::content
