// The publisher shell's scenes and its persistent layer: the start-up notice "health", and, for the
// running app, the loading overlay, the music switch and per-game music, and the desktop host
// stand-in that answers as the phone's host would.
#pragma once

namespace engine {
class Transform;
}

namespace game::content {

// The rewarded offers on one screen, answered by the host (the desktop stand-in off the phone).
inline constexpr const char* kShellOffersScene = "ShellOffers";

void RegisterShellScenes();
// Called once by the app after the scenes are registered: the start goes through the notice, and
// every scene load makes sure the persistent layer exists and plays that scene's music.
void StartShell();
// The start menu's switches in the top-right corner of `parent`: the language (Chinese/English, at
// once) and the music (the "music" preference).
void AddMenuSwitches(engine::Transform* parent);

}  // namespace game::content
