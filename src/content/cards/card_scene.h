// The card mode's scene "Game": the 7 × 7 duel against the computer on a table of face-down cards,
// with its title, tips, one-time intro dialog and result panels.
#pragma once

namespace game::content {

inline constexpr const char* kCardScene = "Game";

void RegisterCardScenes();

}  // namespace game::content
