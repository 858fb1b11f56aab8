// The sword mode's scene values: sizes, masses, speeds, frictions and the dragon's room. These are
// the numbers the stages in sword/stages.json were play-tested with; changing one means playing
// every stage again (the sword tests do).
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "sword/stage_mgr.h"
#include "sword/stage_table.h"

namespace game::content::sword {

inline constexpr float kSectionLength = StageMgr::kSectionLength;

// The view: 14.4 units high, so the art's 50 pixels per unit fill a 720-pixel screen.
inline constexpr float kViewHalfHeight = 7.2f;
inline constexpr float kCameraLift = 1.5f;
inline constexpr float kLookAhead = 2.5f;
inline constexpr float kCameraMinX = 9;
inline constexpr float kCameraMinY = 3;
inline constexpr float kRoomCameraEnd = 14;

// The character and its sword.
inline constexpr float kStartX = 3;
inline constexpr float kSmithX = 0.6f;
inline constexpr engine::Vector2 kPlayerSize{0.7f, 0.9f};
inline constexpr float kPlayerMass = 1;
inline constexpr float kMoveSpeed = 4;
// Degrees per second of the motor; its torque is half of it.
inline constexpr float kSwordTorque = 250;
inline constexpr float kSwordBaseMass = 1;
inline constexpr float kSwordAngularDrag = 0.5f;
inline constexpr float kBladeLength = 1.2f;
inline constexpr float kBladeWidth = 0.16f;
// The grip below the hinge, as the blade pictures are drawn.
inline constexpr float kHiltLength = 0.4f;
inline constexpr int kSwordLengths = 5;

inline constexpr float kRockFriction = 0.7f;
inline constexpr float kSkinFriction = 0.9f;
inline constexpr float kSteelFriction = 0.9f;

// The dragon's room, from its left edge (where the last open section ends).
inline constexpr StageBlock kRoomBlocks[] = {{-0.5f, -3, 27, 3}, {26, -3, 3, 18}};
inline constexpr float kDragonX = 19;
inline constexpr float kStageEndX = 14;
inline constexpr float kGreetX = 7;
inline constexpr int kDragonEyes = 4;

// The blade picture for a length, its pivot at the hinge.
std::shared_ptr<engine::Sprite> BladeSprite(int length);

}  // namespace game::content::sword
