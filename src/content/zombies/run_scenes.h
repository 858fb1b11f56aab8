// The zombie mode's run scenes for the corridor mode: its start screen ("RunStart") with the
// weapon store, one level ("RunLevel") that ends by its two buttons, and a main-menu stand-in
// ("RunMenu") that shows the result of the last run and leads back to the start screen.
#pragma once

namespace game::content {

inline constexpr const char* kRunStartScene = "RunStart";
inline constexpr const char* kRunLevelScene = "RunLevel";
inline constexpr const char* kRunMenuScene = "RunMenu";
// Where a run ends and the start screen's menu button leads once the zombie main menu exists.
inline constexpr const char* kZombieMainMenuScene = "SceneMainMenu";
// The corridor mode's name: the prefix of its save keys.
inline constexpr const char* kCorridorMode = "corridors";

// The zombie main menu when the game has it, else the run's own stand-in.
const char* RunMainMenuScene();

void RegisterRunScenes();

}  // namespace game::content
