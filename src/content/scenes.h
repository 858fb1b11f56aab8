// Registers every scene of the game with the engine's scene registry.
#pragma once

namespace game::content {

// Call once per engine, before the first scene load.
void RegisterAllScenes();

// The running app's publisher layer: the start through the notice, the loading overlay, the music
// and the desktop host stand-in (defined in content/shell). Call once, after RegisterAllScenes.
void StartShell();

// The name of the scene the game starts in (the start-up notice, which goes on to the start menu).
const char* StartSceneName();
// The start menu, where the games go back to.
const char* MenuSceneName();

}  // namespace game::content
