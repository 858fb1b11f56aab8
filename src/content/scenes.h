// Registers every scene of the game with the engine's scene registry.
#pragma once

namespace game::content {

// Call once per engine, before the first scene load.
void RegisterAllScenes();

// The name of the scene the game starts in.
const char* StartSceneName();

}  // namespace game::content
