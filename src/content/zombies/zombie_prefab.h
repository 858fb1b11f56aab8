// The zombie template: a skeleton of sprite parts (pelvis, torso, head, upper and lower arms and
// legs, hands, feet) under "Skin" for the animator to pose, hit triggers and damage areas on every
// part, and under "Ragdoll" the sleeping bodies with limited hinge joints that take over at death.
// A zombie facing left is the mirror image: its skin is mirrored and its hinge limits turned over.
// Every zombie body is in one negative collision group: zombies never collide with each other.
#pragma once

#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/render/sprite.h"

namespace game {
class ZombieInHome;
}

namespace game::content {

// The layer of zombie bodies and triggers (the bullets' target layer).
int ZombieLayer();
// From the root (at the soles) up to the pelvis centre, standing.
constexpr float kZombiePelvisHeight = 0.82f;

struct ZombieTemplateSettings {
  std::string skin = "skin1";  // folder under art/zombie/
  bool faceLeft = false;
  float floorY = 0;
};

// The sprite of a part file ("head", "torso_torn", ...) in a skin, pivot on the part's joint; one per
// engine, so damage lists and templates share it. Null when the file is missing.
engine::Sprite* ZombieSkinSprite(const std::string& skin, const std::string& file);

// A template (never runs) holding a ZombieInHome with every list filled in.
engine::GameObject* BuildZombieTemplate(const ZombieTemplateSettings& settings);

}  // namespace game::content
