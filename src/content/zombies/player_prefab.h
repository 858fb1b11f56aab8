// The zombie-mode character and its controls: the body (legs, torso, head) under an animator
// controller, every weapon of the table under the shoulder, the mover between two walls, and the
// on-screen controls (move, kick, aim pad, weapon switch, reload, use) with the health bar, the
// money and the score on a canvas. Level scenes build it once and wire their own "use".
#pragma once

#include <string>

#include "content/zombies/weapon_prefab.h"
#include "platform/core/math.h"
#include "platform/ui/button.h"
#include "player/player.h"
#include "player/player_move.h"
#include "player/touch_button.h"

namespace game::content {

struct ShooterPlayerSettings {
  float x = 0;
  float floorY = 0;
  float leftWall = -8, rightWall = 8;
  std::string mainWeapon = "pistol";
  std::string backupWeapon;
  bool keepAllWeapons = false;  // the Range keeps every weapon for its rack
};

struct ShooterControls {
  engine::Ref<TouchButtonPointer> left, right, kick;
  engine::Ref<TouchButton> aim;
  engine::Ref<engine::Button> mainWeapon, addonWeapon, reload, use;
};

struct ShooterPlayer {
  engine::Ref<Player> player;
  engine::Ref<PlayerMove> mover;
  ShooterControls controls;
};

ShooterPlayer BuildShooterPlayer(const ShooterPlayerSettings& settings, WeaponBuildContext& weapons);

}  // namespace game::content
