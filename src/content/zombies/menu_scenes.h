// The zombie mode's way in: the entry "SceneLoading" (routes to the consent screen until it has
// been answered), the consent screen "GDPR", the loading screen "AdmosaDemo" (starts the ads SDK and
// prepares the mode's art), and the zombie main menu "SceneMainMenu" with the mode buttons, the
// score tables, the store, help, the result screen of the last run and the way back to "Main".
// Under --autoplay the entry scene starts a bot that walks the whole mode.
#pragma once

#include "content/zombies/run_scenes.h"

namespace game::content {

inline constexpr const char* kZombieEntryScene = "SceneLoading";
inline constexpr const char* kConsentScene = "GDPR";
inline constexpr const char* kZombieLoadingScene = "AdmosaDemo";

void RegisterMenuScenes();

}  // namespace game::content
