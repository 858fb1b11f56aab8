// The start-up scene while the games are being built: a menu that opens each demo scene (the
// Sandbox, the UI gallery, the arm animation, the zombie run's start screen). Escape or the
// phone's back button returns to it from any of them.
#pragma once

namespace game::content {

inline constexpr const char* kDemosScene = "Demos";
// The tag of the one object, kept across scene loads, that brings the menu back.
inline constexpr const char* kBackToDemosTag = "BackToDemos";

void RegisterDemosScene();

}  // namespace game::content
