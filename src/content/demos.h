// The menu of the engine's demo scenes (the Sandbox, the UI gallery, the arm animation, the zombie
// run's start screen), reached from the start menu's "Demos" entry. Escape or the phone's back
// button returns to it from any of them, and from it to the start scene.
#pragma once

namespace game::content {

inline constexpr const char* kDemosScene = "Demos";
// The tag of the one object, kept across scene loads, that brings the menu back.
inline constexpr const char* kBackToDemosTag = "BackToDemos";

void RegisterDemosScene();

}  // namespace game::content
