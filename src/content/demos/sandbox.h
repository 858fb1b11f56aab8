// The Sandbox scene: every engine area at once. A ragdoll zombie drops onto the floor, a second one
// stands and swings its arm under an Animator, a muzzle flash loops as a flip-book, a body-part
// texture is eaten away by stamped holes and blood, a Chinese-labelled button counts coins into a
// text beside a Cyrillic line and an FPS text, and a tap on the floor drops another ragdoll copied
// from the first.
#pragma once

namespace game::content {

inline constexpr const char* kSandboxScene = "Sandbox";
// The floor's walkable top and the depth of its slab, in world units.
inline constexpr float kSandboxFloorTop = -2.4f;
inline constexpr float kSandboxFloorDepth = 1.2f;

void RegisterSandboxScene();

}  // namespace game::content
