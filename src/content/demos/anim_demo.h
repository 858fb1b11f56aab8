// The AnimDemo scene: a two-bone arm (upper arm, forearm, hand) played by the controller
// assets/anim/arm_demo.json. It waves in a loop; every three seconds a trigger makes it reach and
// close its fist (rotation, scale, colour and sprite curves), then the exit time brings the wave back.
#pragma once

namespace game::content {

inline constexpr const char* kAnimDemoScene = "AnimDemo";
void RegisterAnimDemoScene();

}  // namespace game::content
