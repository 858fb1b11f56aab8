// The start-up scene while the games are being built: a menu that opens each demo scene (the
// Sandbox, the UI gallery, the arm animation, the zombie run's start screen). Escape or the
// phone's back button returns to it from any of them, also when the game started in one of them.
#pragma once

namespace game::content {

inline constexpr const char* kDemosScene = "Demos";
// The tag of the one object, kept across scene loads, that brings the menu back.
inline constexpr const char* kBackToDemosTag = "BackToDemos";

// Registers the menu and, once per engine, the return handler that every scene load brings along.
void RegisterDemosScene();

}  // namespace game::content
