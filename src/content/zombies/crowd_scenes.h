// The zombie mode's one-level modes beside the wave walk: the crowd ("Crowd", a long hall where
// the crowd presses harder with time and with every step forward), the rescue ("Rescue", people
// walk through the zombies past the player; a person's death ends the level in a slow close-up)
// and the stage ("ZombieStage", a last stand on a stage whose look, drawn at random on the first visit,
// stays the same for the rest of the process). Each ends back in the zombie main menu. With
// --autoplay the level's bot plays it to its end through the player's keys and mouse.
#pragma once

#include "platform/core/component.h"

namespace game::content {

inline constexpr const char* kCrowdScene = "Crowd";
inline constexpr const char* kRescueScene = "Rescue";
// "Stage" is the sword course's scene; the zombie stage has its own name.
inline constexpr const char* kZombieStageScene = "ZombieStage";

// Logs the level's tally whenever a zombie falls or a person gets through, so a bot's run reads
// from the log: "Level tally: 3 down, 9 left".
class LevelTallyLog : public engine::Component {
  ENGINE_COMPONENT(LevelTallyLog)
 public:
  void LateUpdate() override;

 private:
  int kills_ = 0, left_ = -1;
};

void RegisterCrowdScenes();

}  // namespace game::content
