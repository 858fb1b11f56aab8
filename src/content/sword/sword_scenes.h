// The sword mode's scenes: the start scene "Main" (the start menu, the mode's managers and
// screens) and the course "Stage" that "Main" loads next to itself (sections, checkpoints, the
// dragon's room, the blacksmith, the player and the follow camera).
#pragma once

namespace game::content {

inline constexpr const char* kMainScene = "Main";
inline constexpr const char* kStageScene = "Stage";

void RegisterSwordScenes();

}  // namespace game::content
