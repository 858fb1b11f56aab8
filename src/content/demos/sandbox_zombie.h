// Zombie builders for the Sandbox: a ragdoll of 11 bodies joined by 10 limited hinges with the
// generated part sprites bound to the bodies, and a standing zombie of plain transforms for an
// animator to pose. Both are laid out from one table of parts (pelvis-relative, world units).
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace game::content {

// The layer zombie bodies live on; zombies do not collide with each other (nor with themselves).
constexpr int kZombieLayer = 8;
// From the pelvis centre down to the soles, standing.
constexpr float kPelvisHeight = 0.82f;

// `skin` is a folder under art/zombie/ ("skin1"...). The root has no body; the parts are its
// children, named after the table ("Pelvis", "Torso", "Head", "UpperArmFront", ...).
engine::GameObject* BuildZombieRagdoll(const std::string& skin, engine::Vector2 pelvis, float tiltDegrees = 0);
// Puts every part of a ragdoll built above back into the standing pose around a new pelvis
// position, at rest: used after copying one, so each copy drops afresh.
void PoseRagdoll(engine::GameObject& root, engine::Vector2 pelvis, float tiltDegrees = 0);

// A standing zombie whose limbs are transforms placed at their joints (a limb turns about its
// joint), for an Animator on the root. Paths from the root: "Pelvis/Torso/UpperArmFront", ...
engine::GameObject* BuildPosedZombie(const std::string& skin, engine::Vector2 pelvis);

}  // namespace game::content
