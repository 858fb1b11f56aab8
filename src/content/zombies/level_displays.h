// The small displays every house level shows over its player: the score text that flashes when
// the score grows, the frame counter when the settings ask for it, the pause button with its menu
// (P presses it, and "Продолжить" once paused), and (in the levels that offer it) the
// price-free weapon chooser behind its "Оружие" button.
#pragma once

#include <string>

#include "content/zombies/player_prefab.h"

namespace game {
struct WeaponTable;
}

namespace game::content {

// The frame counter shows when the setting "displayFps" is on; the pause menu leads to `menuScene`.
void AddLevelDisplays(const ShooterPlayer& shooter, const std::string& menuScene);
// Only the pause button with its menu, for the levels that keep their own score display.
void AddLevelPause(const ShooterPlayer& shooter, const std::string& menuScene);
// The chooser lists every weapon of the table; the player must hold them all.
void AddWeaponChooser(const ShooterPlayer& shooter, const WeaponTable& table, const std::string& mainWeapon,
                      const std::string& backupWeapon);

}  // namespace game::content
